import { Plassholder } from '../Plassholder';

export default function ProsjekterView() {
  return <Plassholder seksjon="prosjekter" />;
}
