import { useEffect, useRef, useState } from 'react';
import {
  backupZip,
  erBekreftet,
  BEKREFTELSESORD,
  ZIP_FILTER,
  type Backupresultat,
  type Backupsjekk,
  type Gjenopprettingsresultat,
} from '../../data/backupZip';
import { lagreFil } from '../../data/lagring';
import { startPaaNytt, velgFil } from '../../data/plattform';
import { feiltekst } from '../../data/feiltekst';
import { formater } from '../../widgets/formater';
import { Fremdriftslinje } from '../../widgets/Fremdriftslinje';
import { useJobb } from '../../widgets/useJobb';
import './backup.css';

const feilMelding = (e: unknown) => `Feil: ${feiltekst(e)}`;

function Meldinger({ sjekk }: { sjekk: Backupsjekk }) {
  return (
    <>
      {sjekk.feil.map((f) => (
        <p key={f} className="backup-feil">
          • {f}
        </p>
      ))}
      {sjekk.advarsler.map((a) => (
        <p key={a} className="backup-advarsel">
          ⚠ {a}
        </p>
      ))}
    </>
  );
}

function Eksport() {
  const [melding, settMelding] = useState<{ ok: boolean; tekst: string } | null>(null);
  const jobb = useJobb<Backupresultat>('backup', (utfall) => {
    if (!utfall.ok) return settMelding({ ok: false, tekst: `Feil: ${utfall.feil}` });
    const m = utfall.svar.metadata;
    const aar = m.regnskapsaar.length ? m.regnskapsaar.join(', ') : 'ingen år';
    const innhold = `${formater.antallAv(m.antallFakturaer, 'faktura', 'fakturaer')}, ${m.antallVedlegg} vedlegg, SAF-T for ${aar}, og ${formater.antallAv(m.tabeller.length, 'tabell', 'tabeller')}.`;
    // Anything missing or damaged is said in the same message, never behind a check mark.
    const mangler = [
      ...(m.utelatt ?? []).map((u) => `Ikke med: ${u}.`),
      ...(m.korrupteVedlegg ?? []).map(
        (v) => `Vedlegg «${v.filnavn}» (bilag ${v.bilagsnummer}) er skadet og ligger i backupen slik det er.`,
      ),
    ];
    // Kept whole, but named: the owner may want to correct them.
    const merknad = (m.ugyldigeTekster ?? [])
      .map(
        (t) =>
          ` Teksten i ${t.tabell}.${t.kolonne} (rad ${t.rad}) var ikke gyldig UTF-8 og er tatt vare på byte for byte.`,
      )
      .join('');
    settMelding(
      mangler.length
        ? {
            ok: false,
            tekst: `Eksportert, men ikke alt kom med som det skal: ${innhold} ${mangler.join(' ')}${merknad}`,
          }
        : { ok: true, tekst: `✓ Eksportert: ${innhold}${merknad}` },
    );
  });

  function eksporter() {
    settMelding(null);
    void jobb.start(async () => lagreFil(await backupZip.filnavn(), ZIP_FILTER, (sti) => backupZip.lagFullBackup(sti)));
  }

  return (
    <div className="card backup-kort">
      <h3>Eksporter alle data</h3>
      <p className="dempet">
        Last ned en komplett ZIP med SAF-T, alle faktura-PDF-er, kvitteringer og en full database-dump. Dette er dine
        data — ta dem med deg når som helst. Bokføringsloven krever 5 års oppbevaring.
      </p>
      <button type="button" className="btn-primary" disabled={jobb.kjorer} onClick={eksporter}>
        {jobb.kjorer ? 'Eksporterer…' : 'Eksporter alt (ZIP)'}
      </button>
      {jobb.kjorer && <Fremdriftslinje stand={jobb.stand} tekst="Henter database" />}
      {melding && (
        <p className={melding.ok ? 'backup-ok' : 'backup-feil'} role="status">
          {melding.tekst}
        </p>
      )}
    </div>
  );
}

function Verifisering() {
  const [sjekk, settSjekk] = useState<Backupsjekk | null>(null);
  const [feil, settFeil] = useState<string | null>(null);
  const jobb = useJobb<Backupsjekk>('backupsjekk', (utfall) =>
    utfall.ok ? settSjekk(utfall.svar) : settFeil(`Feil: ${utfall.feil}`),
  );

  function verifiser() {
    settFeil(null);
    settSjekk(null);
    void jobb.start(async () => {
      const sti = await velgFil(ZIP_FILTER);
      return sti ? backupZip.sjekkBackup(sti) : null;
    });
  }

  const s = sjekk?.sammendrag;
  return (
    <div className="card backup-kort">
      <h3>Verifiser en backup-ZIP</h3>
      <p className="dempet">
        Sjekk at en backup faktisk lar seg lese og er kompatibel med denne app-versjonen — uten å endre noe. Anbefalt
        etter hver eksport, så du vet at backupen kan gjenopprettes hvis uhellet er ute.
      </p>
      <button type="button" className="btn-secondary" disabled={jobb.kjorer} onClick={verifiser}>
        {jobb.kjorer ? 'Verifiserer…' : 'Velg og verifiser ZIP'}
      </button>
      {jobb.kjorer && <Fremdriftslinje stand={jobb.stand} tekst="Verifiserer" />}
      {sjekk && s && (
        <div className="backup-sjekk" data-testid="verifisering">
          <p className={sjekk.ok ? 'backup-ok' : 'backup-feil'}>
            {sjekk.ok
              ? 'Gyldig backup — kompatibel med denne app-versjonen.'
              : 'Backupen kan ikke gjenopprettes trygt i denne app-versjonen.'}
          </p>
          <p className="liten">
            Laget {formater.datoKort(s.generertDato.slice(0, 10))} (app {s.appVersjon}
            {s.migrasjonsnivaa != null ? `, skjema ${s.migrasjonsnivaa}` : ''}).{' '}
            {formater.antallAv(s.totaltRader, 'rad', 'rader')} i{' '}
            {formater.antallAv(s.tabeller.length, 'tabell', 'tabeller')}, {s.antallVedlegg} vedlegg,{' '}
            {formater.antallAv(s.antallSafT, 'SAF-T-fil', 'SAF-T-filer')},{' '}
            {formater.antallAv(s.antallFakturaPdf, 'faktura-PDF', 'faktura-PDF-er')}.
          </p>
          <Meldinger sjekk={sjekk} />
        </div>
      )}
      {feil && <p className="backup-feil">{feil}</p>}
    </div>
  );
}

function Gjenoppretting({ onGjenopprettet }: { onGjenopprettet: () => void }) {
  const [sti, settSti] = useState<string | null>(null);
  const [sjekk, settSjekk] = useState<Backupsjekk | null>(null);
  const [ord, settOrd] = useState('');
  const [feil, settFeil] = useState<string | null>(null);
  const [resultat, settResultat] = useState<Gjenopprettingsresultat | null>(null);
  const ordFelt = useRef<HTMLInputElement>(null);
  const klar = sjekk?.ok === true && !resultat;

  // Once the archive has passed its check, the next thing to do is to type the word.
  useEffect(() => {
    if (klar) ordFelt.current?.focus();
  }, [klar]);

  // The check of the archive to restore is this card's own job: the verify card never shows it.
  const sjekkjobb = useJobb<Backupsjekk>('gjenopprettingssjekk', (utfall) => {
    if (!utfall.ok) return settFeil(`Feil: ${utfall.feil}`);
    settSti(utfall.svar.sti);
    settSjekk(utfall.svar);
  });

  function velg() {
    settFeil(null);
    void sjekkjobb.start(async () => {
      const valgt = await velgFil(ZIP_FILTER);
      if (!valgt) return null;
      settSti(null);
      settSjekk(null);
      settOrd('');
      return backupZip.sjekkForGjenoppretting(valgt);
    });
  }

  const jobb = useJobb<Gjenopprettingsresultat>('gjenoppretting', (utfall) => {
    if (!utfall.ok) return settFeil(`Feil: ${utfall.feil}`);
    settResultat(utfall.svar);
    onGjenopprettet();
  });

  function gjenopprett() {
    if (!sti || !sjekk?.ok || !erBekreftet(ord)) return;
    settFeil(null);
    void jobb.start(() => backupZip.gjenopprettFraBackup(sti, ord));
  }

  async function restart() {
    try {
      await startPaaNytt();
    } catch (e) {
      settFeil(feilMelding(e));
    }
  }

  const s = sjekk?.sammendrag;
  return (
    <div className="card backup-kort">
      <h3>Gjenopprett fra en backup-ZIP</h3>
      <p className="dempet">Skriver dataene fra en backup tilbake i appen.</p>
      <p className="backup-feil">Dette overskriver ALT av nåværende data og kan ikke angres.</p>
      <p className="dempet liten">
        En sikkerhetskopi av dagens database lages automatisk først (FOR-RESTORE), og appen starter på nytt etterpå.
      </p>
      {!resultat && (
        <button type="button" className="btn-secondary" disabled={sjekkjobb.kjorer || jobb.kjorer} onClick={velg}>
          Velg backup-ZIP å gjenopprette fra…
        </button>
      )}
      {sjekkjobb.stand && <Fremdriftslinje stand={sjekkjobb.stand} tekst="Verifiserer" />}
      {sjekk && s && !resultat && (
        <div className="backup-sjekk" data-testid="gjenoppretting-sjekk">
          <p className={sjekk.ok ? 'backup-ok' : 'backup-feil'}>
            {sjekk.ok
              ? 'Gyldig backup — klar til å gjenopprettes.'
              : 'Kan ikke gjenopprettes trygt i denne app-versjonen.'}
          </p>
          <p className="liten">
            {formater.antallAv(s.totaltRader, 'rad', 'rader')} i{' '}
            {formater.antallAv(s.tabeller.length, 'tabell', 'tabeller')}, {s.antallVedlegg} vedlegg. Laget{' '}
            {formater.datoKort(s.generertDato.slice(0, 10))} (app {s.appVersjon}).
          </p>
          <Meldinger sjekk={sjekk} />
        </div>
      )}
      {sjekk?.ok && !resultat && (
        <div className="backup-bekreft">
          <label>
            Skriv <strong>{BEKREFTELSESORD}</strong> for å bekrefte at all nåværende data kan slettes og erstattes.
            <input
              ref={ordFelt}
              className="input"
              value={ord}
              placeholder={BEKREFTELSESORD}
              onChange={(e) => settOrd(e.target.value)}
              disabled={jobb.kjorer}
            />
          </label>
          <button
            type="button"
            className="btn-primary backup-fare"
            disabled={jobb.kjorer || !erBekreftet(ord)}
            onClick={gjenopprett}
          >
            {jobb.kjorer ? 'Gjenoppretter…' : 'Gjenopprett & restart'}
          </button>
        </div>
      )}
      {jobb.kjorer && <Fremdriftslinje stand={jobb.stand} tekst="Gjenoppretter" />}
      {resultat && (
        <div className="backup-sjekk" role="status">
          <p className="backup-ok">Gjenoppretting fullført ({resultat.antallSetninger} setninger).</p>
          {resultat.advarsler.map((a) => (
            <p key={a} className="backup-advarsel">
              ⚠ {a}
            </p>
          ))}
          <p className="liten">Forrige database sikkerhetskopiert til {resultat.sikkerhetskopiSti}</p>
          <p>Start appen på nytt for å laste de gjenopprettede dataene.</p>
          <button type="button" className="btn-primary" onClick={() => void restart()}>
            Start på nytt nå
          </button>
        </div>
      )}
      {feil && <p className="backup-feil">{feil}</p>}
    </div>
  );
}

/** The full backup: export, verify and restore, each card on its own. */
export function BackupZipPanel({ onGjenopprettet }: { onGjenopprettet: () => void }) {
  return (
    <div className="backup-panel">
      <Eksport />
      <Verifisering />
      <Gjenoppretting onGjenopprettet={onGjenopprettet} />
    </div>
  );
}
