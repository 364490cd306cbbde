import { Plassholder } from '../Plassholder';
import type { InnstillingerProps } from '../visningProps';

export default function InnstillingerView(_props: InnstillingerProps) {
  return <Plassholder seksjon="innstillinger" />;
}
