import { Plassholder } from '../Plassholder';

export default function MvaRapportView() {
  return <Plassholder seksjon="mva" />;
}
