import { FileCode, Loader2 } from 'lucide-react';
import { useEffect, useRef, useState } from 'react';
import { useIDag } from '../../widgets/useIDag';
import { eksporterSaft } from '../RapporterView/EksportKnapper';
import { BackupZipPanel } from './BackupZipPanel';
import { ImportPanel } from './ImportPanel';
import { SikkerhetBackupPanel } from './SikkerhetBackupPanel';
import { feiltekst } from '../../data/feiltekst';

interface Props {
  /** After an import or a restore: the view takes the stored rows afresh. */
  onDataEndret: () => void;
}

/** Imports, the SAF-T export of the current year and the backup panels. */
export function DataBackupFane({ onDataEndret }: Props) {
  return (
    <div className="innstillinger-fane-innhold">
      <h2>Data & Backup</h2>
      <div className="card innstillinger-kort">
        <h3>Importer data</h3>
        <ImportPanel onImportert={onDataEndret} />
      </div>
      <SaftKort />
      <SikkerhetBackupPanel onGjenopprettet={onDataEndret} />
      <BackupZipPanel onGjenopprettet={onDataEndret} />
    </div>
  );
}

function SaftKort() {
  const [aar, settAar] = useState<number | null>(null);
  const [kjorer, settKjorer] = useState(false);
  const [fremdrift, settFremdrift] = useState('');
  const [melding, settMelding] = useState<string | null>(null);
  const tidtaker = useRef<ReturnType<typeof setTimeout>>();
  useIDag((dato) => settAar(Number(dato.slice(0, 4))));
  useEffect(() => () => clearTimeout(tidtaker.current), []);

  async function eksporter() {
    if (aar === null) return;
    clearTimeout(tidtaker.current);
    settKjorer(true);
    settMelding(null);
    try {
      const utfall = await eksporterSaft(aar, settFremdrift);
      if (!utfall) return;
      settMelding(utfall.melding);
      // A message that lists what was left out stays until the next export.
      if (utfall.varighetMs !== null) tidtaker.current = setTimeout(() => settMelding(null), utfall.varighetMs);
    } catch (e) {
      settMelding(`Feil: ${feiltekst(e)}`);
    } finally {
      settKjorer(false);
      settFremdrift('');
    }
  }

  return (
    <div className="card innstillinger-kort">
      <h3>SAF-T for Skatteetaten</h3>
      <p className="dempet">Lov-pålagt format Skatteetaten kan kreve ved bokettersyn.</p>
      <div className="innstillinger-verktoyrad">
        <div>
          <strong>Regnskapet som SAF-T XML</strong>
        </div>
        <button type="button" className="btn-secondary" onClick={eksporter} disabled={kjorer || aar === null}>
          {kjorer ? <Loader2 size={16} className="snurr" aria-hidden /> : <FileCode size={16} aria-hidden />}
          {kjorer ? `Eksporterer...${fremdrift}` : 'Eksporter SAF-T...'}
        </button>
      </div>
      {melding && (
        <p role="status" className={melding.startsWith('Feil') ? 'innstillinger-feiltekst' : 'innstillinger-ok'}>
          {melding}
        </p>
      )}
    </div>
  );
}
