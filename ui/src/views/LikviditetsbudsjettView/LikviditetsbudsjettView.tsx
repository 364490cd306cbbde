import { Plassholder } from '../Plassholder';

export default function LikviditetsbudsjettView() {
  return <Plassholder seksjon="likviditet" />;
}
