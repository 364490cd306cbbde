// The card shown when the start-up fails. The core names what stopped the books from opening
// (a lock held by another program, a full disk, a damaged file) and what to do; what the owner can
// mend meanwhile is tried again from the card, and a damaged book is offered its newest copies,
// one of which is put back once the owner has typed the word.
import { useState } from 'react';
import { BroFeil } from '../data/bridge';
import { BEKREFTELSESORD, erBekreftet } from '../data/backupZip';
import { databaseKopier } from '../data/databaseKopier';
import { startPaaNytt } from '../data/plattform';
import { Fremdriftslinje } from '../widgets/Fremdriftslinje';
import { formater } from '../widgets/formater';
import { useJobb } from '../widgets/useJobb';
import { FEILKODE } from '../data/feilkoder';

interface Kopi {
  sti: string;
  navn: string;
  /** "YYYY-MM-DDTHH:MM:SS" in UTC, read from the copy's name. */
  tidspunkt: string;
}

const KAN_PROEVES_IGJEN = new Set<string>([FEILKODE.regnskapLaast, FEILKODE.diskFull, FEILKODE.regnskapUtilgjengelig]);

function kopierAv(feil: BroFeil): Kopi[] {
  const kopier = feil.felt.kopier;
  return Array.isArray(kopier) ? (kopier as Kopi[]) : [];
}

function Gjenoppretting({ kopier }: { kopier: Kopi[] }) {
  const [valgt, settValgt] = useState(kopier[0]?.sti ?? '');
  const [ord, settOrd] = useState('');
  const [utfall, settUtfall] = useState<string | null>(null);
  const jobb = useJobb<unknown>('kopigjenoppretting', (u) => {
    if (!u.ok) return settUtfall(`Gjenopprettingen feilet: ${u.feil}`);
    settUtfall('Regnskapet er gjenopprettet. Brakvo starter på nytt.');
    startPaaNytt().catch(() => settUtfall('Regnskapet er gjenopprettet. Lukk Brakvo og åpne programmet igjen.'));
  });

  if (kopier.length === 0)
    return (
      <p>
        Fant ingen kopier i backup-mappen. Har du en backup-fil (ZIP), kan du flytte regnskapsfilen bort og starte
        Brakvo på nytt, og så gjenopprette fra Innstillinger → Data og backup.
      </p>
    );
  return (
    <form
      className="oppstart-gjenoppretting"
      onSubmit={(e) => {
        e.preventDefault();
        if (erBekreftet(ord) && valgt) void jobb.start(() => databaseKopier.gjenopprettDatabaseKopi(valgt));
      }}
    >
      <fieldset disabled={jobb.kjorer}>
        <legend>Siste kopier</legend>
        {kopier.map((k) => (
          <label key={k.sti}>
            <input type="radio" name="kopi" checked={valgt === k.sti} onChange={() => settValgt(k.sti)} />
            {formater.tidspunkt(`${k.tidspunkt}Z`)}
          </label>
        ))}
        <label className="oppstart-bekreft">
          Skriv <strong>{BEKREFTELSESORD}</strong> for å erstatte den skadede filen med kopien (den skadede filen
          beholdes som en sikkerhetskopi)
          <input className="input" value={ord} onChange={(e) => settOrd(e.target.value)} autoComplete="off" />
        </label>
        <button type="submit" className="btn-primary" disabled={!erBekreftet(ord) || !valgt}>
          Gjenopprett valgt kopi
        </button>
      </fieldset>
      {jobb.stand && <Fremdriftslinje stand={jobb.stand} tekst="Gjenoppretter" />}
      {utfall && <p role="status">{utfall}</p>}
    </form>
  );
}

/** `onProevIgjen` runs the start-up again, for what the owner can mend while the card stands. */
export function OppstartFeil({ feil, onProevIgjen }: { feil: Error; onProevIgjen: () => void }) {
  const kode = feil instanceof BroFeil ? feil.kode : null;
  const kjent = feil instanceof BroFeil && (kode === FEILKODE.regnskapSkadet || KAN_PROEVES_IGJEN.has(kode ?? ''));
  return (
    <div className="oppstart-feil">
      <div className="card oppstart-feil-kort" role="alert">
        <h1>{kjent ? 'Kunne ikke åpne regnskapet' : 'Kunne ikke starte appen'}</h1>
        <p>{feil.message}</p>
        {kjent && typeof feil.felt.fil === 'string' && (
          <p className="dempet liten">
            Regnskapsfilen: <code>{feil.felt.fil}</code>
          </p>
        )}
        {kode === FEILKODE.regnskapSkadet && <Gjenoppretting kopier={kopierAv(feil as BroFeil)} />}
        {KAN_PROEVES_IGJEN.has(kode ?? '') && (
          <div className="oppstart-knapper">
            <button type="button" className="btn-primary" onClick={onProevIgjen}>
              Prøv igjen
            </button>
            <button type="button" className="btn-secondary" onClick={() => void startPaaNytt().catch(() => undefined)}>
              Start Brakvo på nytt
            </button>
          </div>
        )}
        {!kjent && feil.stack && (
          <details>
            <summary>Tekniske detaljer</summary>
            <pre>{feil.stack}</pre>
          </details>
        )}
      </div>
    </div>
  );
}
