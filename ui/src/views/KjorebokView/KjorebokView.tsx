import { Plassholder } from '../Plassholder';

export default function KjorebokView() {
  return <Plassholder seksjon="kjorebok" />;
}
