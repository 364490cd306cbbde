// How far a long job has come: a bar filled to the share done where the core knows the total,
// else a moving bar beside the step's label.
import type { Jobbstand } from '../data/fremdrift';
import './fremdrift.css';

interface Props {
  stand: Jobbstand | null;
  /** What runs, until the core names its step ("Eksporterer SAF-T"). */
  tekst: string;
  /** What the job counts ("bilag"): shown as "<done> av <all> <enhet>" beside the share. */
  enhet?: string;
}

export function Fremdriftslinje({ stand, tekst, enhet }: Props) {
  const etikett = stand?.etikett || tekst;
  if (!stand || stand.totalt <= 0) {
    return (
      <div className="fremdrift" role="progressbar" aria-label={etikett}>
        <div className="fremdrift-spor">
          <div className="fremdrift-fyll fremdrift-ubestemt" />
        </div>
        <span className="liten">{etikett}…</span>
      </div>
    );
  }
  const prosent = Math.min(100, Math.floor((100 * stand.ferdig) / stand.totalt));
  const antall = enhet ? ` (${stand.ferdig} av ${stand.totalt} ${enhet})` : '';
  return (
    <div
      className="fremdrift"
      role="progressbar"
      aria-label={etikett}
      aria-valuemin={0}
      aria-valuemax={100}
      aria-valuenow={prosent}
    >
      <div className="fremdrift-spor">
        <div className="fremdrift-fyll" style={{ width: `${prosent}%` }} />
      </div>
      <span className="liten">
        {prosent} % — {etikett}…{antall}
      </span>
    </div>
  );
}
