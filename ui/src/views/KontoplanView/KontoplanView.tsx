import { Plassholder } from '../Plassholder';

export default function KontoplanView() {
  return <Plassholder seksjon="kontoplan" />;
}
