import { Plassholder } from '../Plassholder';
import type { ByttSeksjonProps } from '../visningProps';

export default function FradragView(_props: ByttSeksjonProps) {
  return <Plassholder seksjon="fradrag" />;
}
