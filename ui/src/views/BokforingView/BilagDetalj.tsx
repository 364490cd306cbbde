import { CheckCircle2, RotateCcw, Trash2 } from 'lucide-react';
import { useCallback, useEffect, useRef, useState } from 'react';
import type { Bilag } from '../../data/bilagDb';
import { bilagDb } from '../../data/bilagDb';
import { bilagJournal, bilagVedlegg, type Bilagsdetalj } from '../../data/bilagTjeneste';
import { vedleggDb } from '../../data/vedleggDb';
import { aapneSti } from '../../data/plattform';
import { lesSomBase64 } from '../../data/lagring';
import { formater } from '../../widgets/formater';
import { erGodtattFil } from '../../widgets/kvitteringsfiler';
import { useFilSlipp } from '../../widgets/useFilSlipp';
import { Merkelapp } from '../../widgets/Kort';
import { Feilboks } from '../../widgets/Feilboks';
import { Dialogramme } from '../../dialoger/Dialogramme';
import { erReversering, POSTERT_KAN_IKKE_SLETTES, POSTERT_SLETTEKNAPP } from './regler';
import { VedleggFlis } from './VedleggFlis';
import { feiltekst } from '../../data/feiltekst';
import { sendVinduhendelse } from '../../shell/vinduhendelser';

export interface BilagDetaljProps {
  bilag: Bilag;
  onLukk: () => void;
  onSlettet: () => void;
}

const beloepEllerTomt = (d: string) => (d === '0' ? '' : formater.kroner(d));

export function BilagDetalj({ bilag, onLukk, onSlettet }: BilagDetaljProps) {
  const [detalj, settDetalj] = useState<Bilagsdetalj | null>(null);
  const [feil, settFeil] = useState<string | null>(null);
  const [aapner, settAapner] = useState<number | null>(null);
  const velger = useRef<HTMLInputElement>(null);
  const reversertAv = detalj?.reversertAv ?? null;

  const last = useCallback(() => {
    bilagJournal
      .detalj(bilag.id)
      .then(settDetalj)
      .catch((e) => settFeil(feiltekst(e)));
  }, [bilag.id]);

  useEffect(() => {
    last();
    sendVinduhendelse('bilagDetaljAapnet');
    return () => {
      sendVinduhendelse('bilagDetaljLukket');
    };
  }, [last]);

  async function leggTil(filer: File[]) {
    try {
      for (const fil of filer) await bilagVedlegg.leggTil(bilag.id, fil.name, await lesSomBase64(fil), fil.type);
    } catch (e) {
      settFeil(feiltekst(e));
    }
    last();
  }

  // A drop takes images and the receipt kinds; the file chooser already limits what it offers.
  const { over, slippHendelser } = useFilSlipp((liste) => {
    const filer = Array.from(liste).filter((f) => f.type.startsWith('image/') || erGodtattFil(f));
    if (filer.length > 0) void leggTil(filer);
  });

  function slettBilag() {
    if (bilag.postert) {
      window.alert(POSTERT_KAN_IKKE_SLETTES);
      return;
    }
    if (!window.confirm(`Slett bilag ${bilag.nummer} (KLADD)?\n\nDu kan gjenopprette det fra papirkurven.`)) return;
    bilagDb
      .slett(bilag.id)
      .then(onSlettet)
      .catch((e) => settFeil(feiltekst(e)));
  }

  // A draft is posted by the repository, which checks lines, accounts and balance first.
  function poster() {
    bilagDb
      .poster(bilag.id)
      .then(onSlettet)
      .catch((e) => settFeil(feiltekst(e)));
  }

  function reverser() {
    const spm =
      `Reversere bilag ${bilag.nummer}?\n\n` +
      'Dette oppretter et nytt motbilag med motsatt debet/kredit som kansellerer det opprinnelige.\n\n' +
      'Begge bilagene beholdes for revisjon.';
    if (!window.confirm(spm)) return;
    bilagDb
      .reverser(bilag.id)
      .then((nytt) => {
        window.alert(`✓ Reverseringsbilag ${nytt} opprettet.`);
        onSlettet();
      })
      .catch((e) => settFeil(feiltekst(e)));
  }

  async function aapne(id: number, filnavn: string) {
    settAapner(id);
    try {
      const sti = await bilagVedlegg.skrivTilTemp(id);
      await aapneSti(sti);
    } catch (e) {
      settFeil(`Kunne ikke åpne «${filnavn}»: ${feiltekst(e)}`);
    } finally {
      settAapner(null);
    }
  }

  function slettVedlegg(id: number, filnavn: string) {
    if (!window.confirm(`Slett vedlegg "${filnavn}"?`)) return;
    vedleggDb
      .slett(id)
      .then(last)
      .catch((e) => settFeil(feiltekst(e)));
  }

  return (
    <Dialogramme
      tittel={
        <>
          Bilag {bilag.nummer}{' '}
          {bilag.postert ? <Merkelapp tekst="Postert" farge="emerald" /> : <Merkelapp tekst="Kladd" farge="amber" />}
          {reversertAv && <Merkelapp tekst={`Reversert av ${reversertAv}`} farge="neutral" />}
        </>
      }
      etikett={`Bilag ${bilag.nummer}`}
      undertittel={
        <>
          {formater.datoKort(bilag.dato)} · {bilag.beskrivelse}
        </>
      }
      hodeknapper={
        <>
          {!bilag.postert && (
            <button type="button" className="btn-primary" onClick={poster}>
              <CheckCircle2 size={14} aria-hidden /> Poster bilag
            </button>
          )}
          {bilag.postert && !erReversering(bilag) && detalj !== null && !reversertAv && (
            <button type="button" className="btn-secondary" title="Reverser bilag (lag motbilag)" onClick={reverser}>
              <RotateCcw size={14} aria-hidden /> Reverser bilag
            </button>
          )}
          <button
            type="button"
            className="ikonknapp"
            title={bilag.postert ? POSTERT_SLETTEKNAPP : 'Slett bilag'}
            aria-label="Slett bilag"
            onClick={slettBilag}
          >
            <Trash2 size={16} aria-hidden />
          </button>
        </>
      }
      className="bilag-detalj"
      ulagret={false}
      onLukk={onLukk}
      kortProps={slippHendelser}
    >
      {over && (
        <div className="detalj-slipp">
          <strong>Legg til som vedlegg</strong>
          <span>Filen blir lagt til bilag {bilag.nummer} — ikke som nytt bilag</span>
        </div>
      )}
      <div className="dialog-innhold">
        <Feilboks melding={feil} onLukk={() => settFeil(null)} />
        <h3>Bilagslinjer</h3>
        <table className="linjetabell">
          <thead>
            <tr>
              <th>Konto</th>
              <th>Beskrivelse</th>
              <th className="tall">Debet</th>
              <th className="tall">Kredit</th>
            </tr>
          </thead>
          <tbody>
            {detalj?.linjer.map(({ linje, kontoNummer, kontoNavn }) => (
              <tr key={linje.id}>
                <td>{kontoNummer !== null ? `${kontoNummer} ${kontoNavn}` : '—'}</td>
                <td>{linje.beskrivelse}</td>
                <td className="tall">{beloepEllerTomt(linje.debet)}</td>
                <td className="tall">{beloepEllerTomt(linje.kredit)}</td>
              </tr>
            ))}
          </tbody>
          {detalj && (
            <tfoot>
              <tr>
                <td colSpan={2}>
                  <strong>Sum</strong>
                </td>
                <td className="tall">{formater.kroner(detalj.sumDebet)}</td>
                <td className="tall">{formater.kroner(detalj.sumKredit)}</td>
              </tr>
            </tfoot>
          )}
        </table>

        <div className="linjer-hode">
          <h3>Vedlegg / kvitteringer</h3>
          <button type="button" className="btn-secondary" onClick={() => velger.current?.click()}>
            Legg til...
          </button>
          <input
            ref={velger}
            type="file"
            multiple
            hidden
            accept=".pdf,.png,.jpg,.jpeg,.heic"
            data-testid="vedlegg-velger"
            onChange={(e) => {
              const filer = Array.from(e.target.files ?? []);
              e.target.value = '';
              if (filer.length > 0) void leggTil(filer);
            }}
          />
        </div>
        <p className="dempet liten">Bokføringsloven krever at bilag oppbevares i 5 år sammen med kvitteringer.</p>
        {detalj && detalj.vedlegg.length === 0 && (
          <p className="dempet">Ingen vedlegg enda — klikk «Legg til...» for å laste opp PDF/bilde</p>
        )}
        <div className="vedlegg-fliser">
          {detalj?.vedlegg.map((v) => (
            <VedleggFlis
              key={v.id}
              vedlegg={v}
              aapner={aapner === v.id}
              onApne={() => void aapne(v.id, v.filnavn)}
              onSlett={() => slettVedlegg(v.id, v.filnavn)}
            />
          ))}
        </div>
      </div>
    </Dialogramme>
  );
}
