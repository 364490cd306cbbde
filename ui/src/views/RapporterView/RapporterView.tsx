import { Plassholder } from '../Plassholder';

export default function RapporterView() {
  return <Plassholder seksjon="rapporter" />;
}
