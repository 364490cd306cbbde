import { Plassholder } from '../Plassholder';

export default function PeriodiseringView() {
  return <Plassholder seksjon="periodisering" />;
}
