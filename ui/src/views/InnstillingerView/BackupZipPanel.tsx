import { useState } from 'react';
import {
  backupZip,
  erBekreftet,
  BEKREFTELSESORD,
  ZIP_FILTER,
  type Backupsjekk,
  type Gjenopprettingsresultat,
} from '../../data/backupZip';
import { lagreFil } from '../../data/lagring';
import { startPaaNytt, velgFil } from '../../data/plattform';
import { feiltekst } from '../../data/feiltekst';
import { formater } from '../../widgets/formater';
import './backup.css';

const FREMDRIFT_MS = 250;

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
  const [opptatt, settOpptatt] = useState(false);
  const [fremdrift, settFremdrift] = useState<{ etikett: string; andel: number } | null>(null);
  const [melding, settMelding] = useState<{ ok: boolean; tekst: string } | null>(null);

  async function eksporter() {
    settMelding(null);
    try {
      const navn = await backupZip.filnavn();
      const res = await lagreFil(navn, ZIP_FILTER, async (sti) => {
        settOpptatt(true);
        settFremdrift({ etikett: 'Henter database', andel: 0 });
        // The archive is built in the core; the screen asks how far it has come.
        const maaler = window.setInterval(() => {
          backupZip.fremdrift().then(settFremdrift, () => undefined);
        }, FREMDRIFT_MS);
        try {
          return await backupZip.lagFullBackup(sti);
        } finally {
          window.clearInterval(maaler);
        }
      });
      if (!res) return;
      const m = res.metadata;
      const aar = m.regnskapsaar.length ? m.regnskapsaar.join(', ') : 'ingen år';
      const innhold = `${formater.antallAv(m.antallFakturaer, 'faktura', 'fakturaer')}, ${m.antallVedlegg} vedlegg, SAF-T for ${aar}, og ${formater.antallAv(m.tabeller.length, 'tabell', 'tabeller')}.`;
      // Anything missing or damaged is said in the same message, never behind a check mark.
      const mangler = [
        ...(m.utelatt ?? []).map((u) => `Ikke med: ${u}.`),
        ...(m.korrupteVedlegg ?? []).map(
          (v) => `Vedlegg «${v.filnavn}» (bilag ${v.bilagsnummer}) er skadet og ligger i backupen slik det er.`,
        ),
      ];
      settMelding(
        mangler.length
          ? { ok: false, tekst: `Eksportert, men ikke alt kom med som det skal: ${innhold} ${mangler.join(' ')}` }
          : { ok: true, tekst: `✓ Eksportert: ${innhold}` },
      );
    } catch (e) {
      settMelding({ ok: false, tekst: feilMelding(e) });
    } finally {
      settOpptatt(false);
      settFremdrift(null);
    }
  }

  return (
    <div className="card backup-kort">
      <h3>Eksporter alle data</h3>
      <p className="dempet">
        Last ned en komplett ZIP med SAF-T, alle faktura-PDF-er, kvitteringer og en full database-dump. Dette er dine
        data — ta dem med deg når som helst. Bokføringsloven krever 5 års oppbevaring.
      </p>
      <button type="button" className="btn-primary" disabled={opptatt} onClick={() => void eksporter()}>
        {opptatt ? 'Eksporterer…' : 'Eksporter alt (ZIP)'}
      </button>
      {fremdrift && (
        <div className="backup-fremdrift" role="progressbar" aria-valuenow={Math.round(fremdrift.andel * 100)}>
          <div className="backup-fremdrift-spor">
            <div className="backup-fremdrift-fyll" style={{ width: `${Math.round(fremdrift.andel * 100)}%` }} />
          </div>
          <span className="liten">
            {Math.round(fremdrift.andel * 100)} % — {fremdrift.etikett}…
          </span>
        </div>
      )}
      {melding && (
        <p className={melding.ok ? 'backup-ok' : 'backup-feil'} role="status">
          {melding.tekst}
        </p>
      )}
    </div>
  );
}

function Verifisering() {
  const [opptatt, settOpptatt] = useState(false);
  const [sjekk, settSjekk] = useState<Backupsjekk | null>(null);
  const [feil, settFeil] = useState<string | null>(null);

  async function verifiser() {
    settFeil(null);
    try {
      const sti = await velgFil(ZIP_FILTER);
      if (!sti) return;
      settOpptatt(true);
      settSjekk(null);
      settSjekk(await backupZip.sjekkBackup(sti));
    } catch (e) {
      settFeil(feilMelding(e));
    } finally {
      settOpptatt(false);
    }
  }

  const s = sjekk?.sammendrag;
  return (
    <div className="card backup-kort">
      <h3>Verifiser en backup-ZIP</h3>
      <p className="dempet">
        Sjekk at en backup faktisk lar seg lese og er kompatibel med denne app-versjonen — uten å endre noe. Anbefalt
        etter hver eksport, så du vet at backupen kan gjenopprettes hvis uhellet er ute.
      </p>
      <button type="button" className="btn-secondary" disabled={opptatt} onClick={() => void verifiser()}>
        {opptatt ? 'Verifiserer…' : 'Velg og verifiser ZIP'}
      </button>
      {sjekk && s && (
        <div className="backup-sjekk" data-testid="verifisering">
          <p className={sjekk.ok ? 'backup-ok' : 'backup-feil'}>
            {sjekk.ok
              ? 'Gyldig backup — kompatibel med denne app-versjonen.'
              : 'Backupen kan ikke gjenopprettes trygt i denne app-versjonen.'}
          </p>
          <p className="liten">
            Laget {s.generertDato.slice(0, 10)} (app {s.appVersjon}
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
  const [opptatt, settOpptatt] = useState(false);
  const [feil, settFeil] = useState<string | null>(null);
  const [resultat, settResultat] = useState<Gjenopprettingsresultat | null>(null);

  async function velg() {
    settFeil(null);
    try {
      const valgt = await velgFil(ZIP_FILTER);
      if (!valgt) return;
      settSti(null);
      settSjekk(null);
      settOrd('');
      settOpptatt(true);
      const s = await backupZip.sjekkBackup(valgt);
      settSti(valgt);
      settSjekk(s);
    } catch (e) {
      settFeil(feilMelding(e));
    } finally {
      settOpptatt(false);
    }
  }

  async function gjenopprett() {
    if (!sti || !sjekk?.ok || !erBekreftet(ord)) return;
    settOpptatt(true);
    settFeil(null);
    try {
      settResultat(await backupZip.gjenopprettFraBackup(sti, ord));
      onGjenopprettet();
    } catch (e) {
      settFeil(feilMelding(e));
    } finally {
      settOpptatt(false);
    }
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
        <button type="button" className="btn-secondary" disabled={opptatt} onClick={() => void velg()}>
          Velg backup-ZIP å gjenopprette fra…
        </button>
      )}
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
            {s.generertDato.slice(0, 10)} (app {s.appVersjon}).
          </p>
          <Meldinger sjekk={sjekk} />
        </div>
      )}
      {sjekk?.ok && !resultat && (
        <div className="backup-bekreft">
          <label>
            Skriv <strong>{BEKREFTELSESORD}</strong> for å bekrefte at all nåværende data kan slettes og erstattes.
            <input
              className="input"
              value={ord}
              placeholder={BEKREFTELSESORD}
              onChange={(e) => settOrd(e.target.value)}
              disabled={opptatt}
            />
          </label>
          <button
            type="button"
            className="btn-primary backup-fare"
            disabled={opptatt || !erBekreftet(ord)}
            onClick={() => void gjenopprett()}
          >
            {opptatt ? 'Gjenoppretter…' : 'Gjenopprett & restart'}
          </button>
        </div>
      )}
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
