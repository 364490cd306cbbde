import { Plassholder } from '../Plassholder';

export default function KunderView() {
  return <Plassholder seksjon="kunder" />;
}
