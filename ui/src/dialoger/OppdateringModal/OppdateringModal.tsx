import type { OppdateringModalProps } from '../dialogProps';
import { PlassholderDialog } from '../PlassholderDialog';

export default function OppdateringModal({ status, onLukk }: OppdateringModalProps) {
  return (
    <PlassholderDialog tittel="Oppdatering tilgjengelig" onLukk={onLukk}>
      <p>{`Versjon ${status.nyVersjon} er tilgjengelig (du har ${status.navaerendeVersjon}).`}</p>
    </PlassholderDialog>
  );
}
