import { Plassholder } from '../Plassholder';

export default function EiendelerView() {
  return <Plassholder seksjon="eiendeler" />;
}
