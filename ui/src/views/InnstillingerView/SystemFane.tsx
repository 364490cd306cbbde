import { AarsskifteKort } from './AarsskifteKort';
import { ComplianceKort } from './ComplianceKort';
import { LaerteLeverandorerKort } from './LaerteLeverandorerKort';
import { NullstillKort } from './NullstillKort';
import { OppdateringerKort } from './OppdateringerKort';

interface Props {
  /** After a year-end run or a reset: the view takes the stored rows afresh. */
  onDataEndret: () => void;
}

/** Updates, learned vendors, the compliance check, year-end and the reset actions, in this order. */
export function SystemFane({ onDataEndret }: Props) {
  return (
    <div className="innstillinger-fane-innhold">
      <h2>System & Avansert</h2>
      <OppdateringerKort />
      <LaerteLeverandorerKort />
      <ComplianceKort />
      <AarsskifteKort onFerdig={onDataEndret} />
      <NullstillKort onFerdig={onDataEndret} />
    </div>
  );
}
