import { Plassholder } from '../Plassholder';

export default function TilbudView() {
  return <Plassholder seksjon="tilbud" />;
}
