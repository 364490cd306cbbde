import { Plassholder } from '../Plassholder';

export default function GarantiarbeidView() {
  return <Plassholder seksjon="garantiarbeid" />;
}
