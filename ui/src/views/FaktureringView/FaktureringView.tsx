import { Plassholder } from '../Plassholder';

export default function FaktureringView() {
  return <Plassholder seksjon="fakturering" />;
}
