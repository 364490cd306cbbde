import type { MobilKvitteringModalProps } from '../dialogProps';
import { PlassholderDialog } from '../PlassholderDialog';

export default function MobilKvitteringModal({ onLukk }: MobilKvitteringModalProps) {
  return <PlassholderDialog tittel="Kvittering fra mobil" onLukk={onLukk} />;
}
