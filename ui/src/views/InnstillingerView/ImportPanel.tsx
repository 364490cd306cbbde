// The imports of the settings screen: a general ledger as CSV, and the books of another system as
// SAF-T (a file or an export folder).
import { useState } from 'react';
import { HovedbokImportModal } from './HovedbokImportModal';
import { SaftImportModal } from './SaftImportModal';

/** `onImportert` after every import that ran: the view and the shell take the stored rows afresh. */
export function ImportPanel({ onImportert }: { onImportert: () => void }) {
  const [dialog, settDialog] = useState<'hovedbok' | 'saft' | null>(null);
  return (
    <div className="import-panel">
      <p className="dempet liten">Flytt regnskapet fra et annet system inn i programmet.</p>
      <div className="dialog-knapper">
        <button type="button" className="btn-secondary" onClick={() => settDialog('hovedbok')}>
          Importer CSV...
        </button>
        <button type="button" className="btn-secondary" onClick={() => settDialog('saft')}>
          Importer arkiv...
        </button>
      </div>
      {dialog === 'hovedbok' && <HovedbokImportModal onLukk={() => settDialog(null)} onImportert={onImportert} />}
      {dialog === 'saft' && <SaftImportModal onLukk={() => settDialog(null)} onImportert={onImportert} />}
    </div>
  );
}
