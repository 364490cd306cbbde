import { Plassholder } from '../Plassholder';

export default function FasteKostnaderView() {
  return <Plassholder seksjon="faste_kostnader" />;
}
