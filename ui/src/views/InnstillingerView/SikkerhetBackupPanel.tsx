import { RefreshCw } from 'lucide-react';
import { useCallback, useEffect, useRef, useState } from 'react';
import { databaseKopier, type DatabaseKopi } from '../../data/databaseKopier';
import { aapneSti, startPaaNytt, velgMappe } from '../../data/plattform';
import { vedleggDb, type Helseresultat } from '../../data/vedleggDb';
import { formater } from '../../widgets/formater';
import { Dialogramme } from '../../dialoger/Dialogramme';
import { Fremdriftslinje } from '../../widgets/Fremdriftslinje';
import { useJobb } from '../../widgets/useJobb';
import './backup.css';
import { feiltekst } from '../../data/feiltekst';

const SUKSESS_MS = 4000;
const RESTART_MS = 2500;
const VISTE_KOPIER = 5;

const filnavnAv = (sti: string) => sti.split(/[\\/]/).pop() ?? sti;

/** The copy's name carries its UTC time without a zone; it is shown in local time like the rest. */
export function visTid(tid: string | null | undefined, utc = false): string {
  if (!tid) return 'Aldri';
  return formater.tidspunkt(utc && !/[zZ]|[+-]\d\d:\d\d$/.test(tid) ? `${tid}Z` : tid);
}

type Melding = { ok: boolean; tekst: string } | null;
type Kopigjenoppretting = { sikkerhetskopiSti: string; databaseSti: string };

function Helse({ resultat }: { resultat: Helseresultat | null }) {
  if (!resultat)
    return (
      <p className="dempet liten">
        Helsekontroll har ikke kjørt enda. Trykk "Sjekk nå" for å verifisere at alle vedlegg er intakte (sjekker SHA-256
        mot lagret hash).
      </p>
    );
  const korrupte = resultat.korrupte.length;
  return (
    <>
      <div className="backup-fliser">
        <Flis tittel="Totalt" verdi={String(resultat.totalt)} />
        <Flis tittel="OK" verdi={String(resultat.ok)} />
        <Flis tittel="Sjekksum lagt til" verdi={String(resultat.backfilt)} />
        <Flis tittel="Korrupte" verdi={String(korrupte)} fare={korrupte > 0} />
      </div>
      <p className="dempet liten">Sist sjekket: {visTid(resultat.kjort)}</p>
      {korrupte > 0 ? (
        <div className="backup-korrupte">
          <strong>Korrupte vedlegg</strong>
          <ul>
            {resultat.korrupte.map((k) => (
              <li key={k.id}>
                Bilag #{k.bilagId} — {k.filnavn}
                <br />
                <span className="liten">{k.aarsak}</span>
              </li>
            ))}
          </ul>
          <p className="liten">
            Last opp filene på nytt fra original-kilden hvis du har dem. Bokføringsloven §13 krever lesbare bilag.
          </p>
        </div>
      ) : (
        resultat.totalt > 0 && <p className="backup-ok">Alle vedlegg er intakte.</p>
      )}
    </>
  );
}

function Flis({ tittel, verdi, fare = false }: { tittel: string; verdi: string; fare?: boolean }) {
  return (
    <div className={fare ? 'backup-flis backup-flis--fare' : 'backup-flis'}>
      <span className="liten dempet">{tittel}</span>
      <strong>{verdi}</strong>
    </div>
  );
}

/** "Sikkerhet & backup": the backup folder, the database copies, putting one back, the attachment check. */
export function SikkerhetBackupPanel({ onGjenopprettet }: { onGjenopprettet: () => void }) {
  const [kopier, settKopier] = useState<DatabaseKopi[]>([]);
  const [mappe, settMappe] = useState('');
  const [standard, settStandard] = useState('');
  const [siste, settSiste] = useState<string | null>(null);
  const [helse, settHelse] = useState<Helseresultat | null>(null);
  const [egenOpptatt, settOpptatt] = useState(false);
  const [sjekker, settSjekker] = useState(false);
  const [beskjed, settBeskjed] = useState<Melding>(null);
  const [bekreft, settBekreft] = useState<DatabaseKopi | null>(null);
  const tidtaker = useRef<number>();

  const last = useCallback(async () => {
    try {
      const [l, m, s, t] = await Promise.all([
        databaseKopier.listDatabaseKopier(),
        databaseKopier.backupMappe(),
        databaseKopier.standardBackupMappe(),
        databaseKopier.sisteBackupTidspunkt(),
      ]);
      settKopier(l);
      settMappe(m);
      settStandard(s);
      settSiste(t);
    } catch (e) {
      console.error('Kunne ikke laste backup-info:', e);
    }
  }, []);

  useEffect(() => {
    void last();
    vedleggDb.sisteHelsekontroll().then(settHelse, () => undefined);
    return () => window.clearTimeout(tidtaker.current);
  }, [last]);

  function vis(ny: Melding) {
    window.clearTimeout(tidtaker.current);
    settBeskjed(ny);
    if (ny?.ok) tidtaker.current = window.setTimeout(() => settBeskjed(null), SUKSESS_MS);
  }

  async function kjor(arbeid: () => Promise<void>) {
    settOpptatt(true);
    try {
      await arbeid();
    } finally {
      settOpptatt(false);
    }
  }

  // The copy and the restore run in the core as jobs: a panel opened again while one runs shows it,
  // and then its outcome.
  const kopijobb = useJobb<string>('databasekopi', (utfall) => {
    if (!utfall.ok) return vis({ ok: false, tekst: `Kunne ikke lage backup: ${utfall.feil}` });
    vis({ ok: true, tekst: `Backup lagret: ${filnavnAv(utfall.svar)}` });
    void last();
  });

  const gjenopprettjobb = useJobb<Kopigjenoppretting>('kopigjenoppretting', (utfall) => {
    settBekreft(null);
    if (!utfall.ok) return vis({ ok: false, tekst: `Restore feilet: ${utfall.feil}` });
    onGjenopprettet();
    vis({
      ok: true,
      tekst: `Database gjenopprettet. Sikkerhetskopi av nåværende: ${filnavnAv(utfall.svar.sikkerhetskopiSti)}. Appen restartes nå.`,
    });
    window.setTimeout(() => {
      startPaaNytt().catch((e) => {
        console.error('Kunne ikke restarte automatisk:', e);
        vis({
          ok: false,
          tekst: 'Database gjenopprettet, men automatisk restart feilet. Lukk og åpne appen manuelt.',
        });
      });
    }, RESTART_MS);
  });

  const opptatt = egenOpptatt || kopijobb.kjorer || gjenopprettjobb.kjorer;

  const lagKopi = () => void kopijobb.start(() => databaseKopier.lagDatabaseKopi());

  const endreMappe = () =>
    kjor(async () => {
      try {
        const valgt = await velgMappe('Velg backup-mappe', mappe);
        if (!valgt) return;
        await databaseKopier.settBackupMappe(valgt);
        vis({ ok: true, tekst: `Backup-mappe satt til ${valgt}` });
        await last();
      } catch (e) {
        vis({ ok: false, tekst: `Kunne ikke sette mappe: ${feiltekst(e)}` });
      }
    });

  const tilbakestill = () =>
    kjor(async () => {
      try {
        await databaseKopier.settBackupMappe(null);
        vis({ ok: true, tekst: 'Backup-mappa tilbakestilt til standard.' });
        await last();
      } catch (e) {
        vis({ ok: false, tekst: feiltekst(e) });
      }
    });

  async function aapne() {
    try {
      await aapneSti(mappe);
    } catch (e) {
      vis({ ok: false, tekst: `Kunne ikke åpne mappe: ${feiltekst(e)}` });
    }
  }

  const sjekkVedlegg = () =>
    kjor(async () => {
      settSjekker(true);
      try {
        const r = await vedleggDb.kjorVedleggHelsekontroll(true);
        if (!r) return;
        settHelse(r);
        if (r.korrupte.length === 0) vis({ ok: true, tekst: `Helsekontroll OK: ${r.totalt} vedlegg sjekket.` });
        else vis({ ok: false, tekst: `Fant ${r.korrupte.length} korrupte vedlegg. Se liste under.` });
      } catch (e) {
        vis({ ok: false, tekst: `Helsekontroll feilet: ${feiltekst(e)}` });
      } finally {
        settSjekker(false);
      }
    });

  const gjenopprett = (kopi: DatabaseKopi) =>
    void gjenopprettjobb.start(() => databaseKopier.gjenopprettDatabaseKopi(kopi.sti));

  const total = kopier.reduce((sum, k) => sum + k.storrelse, 0);
  const erStandard = mappe !== '' && mappe === standard;
  const viste = kopier.slice(0, VISTE_KOPIER);

  return (
    <div className="backup-panel" data-testid="sikkerhet-backup">
      <div className="backup-fliser">
        <Flis tittel="Siste backup" verdi={visTid(siste)} />
        <Flis tittel="Antall" verdi={formater.antallAv(kopier.length, 'sikkerhetskopi', 'sikkerhetskopier')} />
        <Flis tittel="Total størrelse" verdi={formater.bytestorrelse(total)} />
      </div>

      <div className="backup-mappe">
        <div>
          <strong>Backup-mappe</strong> {erStandard && <span className="backup-merke">standard</span>}{' '}
          <button
            type="button"
            className="backup-lenke"
            title="Åpne mappen i filbehandleren"
            onClick={() => void aapne()}
          >
            Åpne
          </button>
        </div>
        <code className="backup-sti">{mappe}</code>
        <div className="backup-knapper">
          <button type="button" className="btn-secondary" disabled={opptatt} onClick={() => void endreMappe()}>
            Endre mappe…
          </button>
          {!erStandard && (
            <button type="button" className="btn-secondary" disabled={opptatt} onClick={() => void tilbakestill()}>
              Tilbakestill til standard
            </button>
          )}
        </div>
        <p className="dempet liten">
          💡 Tips: velg en mappe som synkroniseres til skyen (Dropbox, iCloud Drive, OneDrive) eller en USB-stick for
          ekstra trygghet.
        </p>
      </div>

      <button type="button" className="btn-primary" disabled={opptatt} onClick={lagKopi}>
        Lag backup nå
      </button>
      {kopijobb.stand && <Fremdriftslinje stand={kopijobb.stand} tekst="Kopierer databasen" />}
      {gjenopprettjobb.stand && !bekreft && <Fremdriftslinje stand={gjenopprettjobb.stand} tekst="Gjenoppretter" />}

      {kopier.length > 0 && (
        <div className="backup-liste">
          <strong>
            Siste {viste.length} av {kopier.length} sikkerhetskopier
          </strong>
          <ul>
            {viste.map((k) => (
              <li key={k.sti}>
                <span>
                  {visTid(k.tidspunkt, true)} — {formater.bytestorrelse(k.storrelse)}
                </span>
                <button
                  type="button"
                  className="backup-lenke"
                  title="Gjenopprett fra denne backup-en"
                  disabled={opptatt}
                  onClick={() => settBekreft(k)}
                >
                  Gjenopprett
                </button>
              </li>
            ))}
          </ul>
        </div>
      )}

      <div className="backup-helse">
        <div className="backup-knapper">
          <strong>Vedlegg-integritet</strong>
          <button type="button" className="btn-secondary" disabled={opptatt} onClick={() => void sjekkVedlegg()}>
            <RefreshCw size={14} className={sjekker ? 'snurr' : undefined} aria-hidden /> Sjekk nå
          </button>
        </div>
        <Helse resultat={helse} />
      </div>

      {beskjed && (
        <p className={beskjed.ok ? 'backup-ok' : 'backup-feil'} role="status">
          {beskjed.tekst}
        </p>
      )}

      {bekreft && (
        <Dialogramme
          etikett="Gjenopprett fra backup?"
          className="backup-bekreft"
          ulagret={false}
          onLukk={() => !opptatt && settBekreft(null)}
        >
          <div className="dialog-innhold">
            <h3>Gjenopprett fra backup?</h3>
            <p>
              Dette vil <strong>erstatte</strong> hele den nåværende databasen med backup fra{' '}
              <strong>{visTid(bekreft.tidspunkt, true)}</strong>.
            </p>
            <p>Vi tar en sikkerhetskopi av den nåværende databasen først, så du kan rulle tilbake hvis du angrer.</p>
            <p>Appen vil restartes automatisk etter gjenoppretting.</p>
            {gjenopprettjobb.kjorer && <Fremdriftslinje stand={gjenopprettjobb.stand} tekst="Gjenoppretter" />}
            <div className="backup-knapper">
              <button type="button" className="btn-secondary" disabled={opptatt} onClick={() => settBekreft(null)}>
                Avbryt
              </button>
              <button
                type="button"
                className="btn-primary backup-fare"
                disabled={opptatt}
                onClick={() => gjenopprett(bekreft)}
              >
                Gjenopprett & restart
              </button>
            </div>
          </div>
        </Dialogramme>
      )}
    </div>
  );
}
