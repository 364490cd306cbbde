import { FileCode, Loader2 } from 'lucide-react';
import { useState } from 'react';
import { Fremdriftslinje } from '../../widgets/Fremdriftslinje';
import { useIDag } from '../../widgets/useIDag';
import { eksporterSaft, saftUtfall } from '../RapporterView/EksportKnapper';
import { useEksportjobb } from '../RapporterView/useEksportjobb';
import { BackupZipPanel } from './BackupZipPanel';
import { ImportPanel } from './ImportPanel';
import { SikkerhetBackupPanel } from './SikkerhetBackupPanel';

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
  const { jobb, utfall, start } = useEksportjobb('saft', saftUtfall);
  useIDag((dato) => settAar(Number(dato.slice(0, 4))));

  return (
    <div className="card innstillinger-kort">
      <h3>SAF-T for Skatteetaten</h3>
      <p className="dempet">Lov-pålagt format Skatteetaten kan kreve ved bokettersyn.</p>
      <div className="innstillinger-verktoyrad">
        <div>
          <strong>Regnskapet som SAF-T XML</strong>
        </div>
        <button
          type="button"
          className="btn-secondary"
          onClick={() => aar !== null && start(() => eksporterSaft(aar))}
          disabled={jobb.kjorer || aar === null}
        >
          {jobb.kjorer ? <Loader2 size={16} className="snurr" aria-hidden /> : <FileCode size={16} aria-hidden />}
          {jobb.kjorer ? 'Eksporterer...' : 'Eksporter SAF-T...'}
        </button>
      </div>
      {jobb.kjorer && <Fremdriftslinje stand={jobb.stand} tekst="Eksporterer SAF-T" enhet="bilag" />}
      {utfall && (
        <p role="status" className={utfall.melding.startsWith('Feil') ? 'innstillinger-feiltekst' : 'innstillinger-ok'}>
          {utfall.melding}
        </p>
      )}
    </div>
  );
}
