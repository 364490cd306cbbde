import { Plassholder } from '../Plassholder';
import type { ByttSeksjonProps } from '../visningProps';

export default function SkattemeldingView(_props: ByttSeksjonProps) {
  return <Plassholder seksjon="skattemelding" />;
}
