// The frame of every import: pick, analyse (the core writes nothing), confirm, progress, result.
// A view gives the texts and the parts that differ; the steps, the error box, the buttons and the
// progress bar are the same for all. The analysis and the import run in the core: a wizard opened
// again while one runs shows its progress, and then its outcome.
import { useState, type ReactNode } from 'react';
import { Dialogramme } from '../dialoger/Dialogramme';
import { Feilboks } from './Feilboks';
import { Fremdriftslinje } from './Fremdriftslinje';
import { useJobb } from './useJobb';
import type { Jobbnavn } from '../data/fremdrift';

type Steg = 'velg' | 'analyserer' | 'forhaandsvis' | 'importerer' | 'ferdig';

export interface ImportveiviserProps<K, A, R> {
  /** The core's job that `importer` runs. */
  jobb: Jobbnavn;
  /** The core's job that `analyser` runs; without it the analysis is a plain call, shown as busy. */
  analysejobb?: Jobbnavn;
  tittel: string;
  undertittel?: ReactNode;
  onLukk: () => void;
  /** The "Lukk" under the outcome; `onLukk` when the screen behind needs nothing more. */
  onFerdig?: () => void;
  /** The pick step; `start` is given the pick itself (null: cancelled), so its failure shows here too. */
  velg: (start: (valg: () => Promise<K | null>) => void) => ReactNode;
  analyser: (kilde: K) => Promise<A>;
  /** The source an analysis names, for the outcome found when the wizard comes back. */
  kildeAv: (analyse: A) => K;
  analysererTekst: string;
  forhaandsvis: (analyse: A, kilde: K) => ReactNode;
  kanImportere: (analyse: A) => boolean;
  importerKnapp: (analyse: A) => string;
  annenKildeKnapp: string;
  importer: (kilde: K) => Promise<R>;
  importererTekst: (kilde: K) => string;
  resultat: (resultat: R) => ReactNode;
}

export function Importveiviser<K, A, R>(p: ImportveiviserProps<K, A, R>) {
  const [steg, settSteg] = useState<Steg>('velg');
  const [feil, settFeil] = useState<string | null>(null);
  const [kilde, settKilde] = useState<K | null>(null);
  const [analyse, settAnalyse] = useState<A | null>(null);
  const [resultat, settResultat] = useState<R | null>(null);
  const jobb = useJobb<R>(p.jobb, (utfall) => {
    if (utfall.ok) {
      settResultat(utfall.svar);
      settSteg('ferdig');
    } else {
      settFeil(utfall.feil);
      settSteg(analyse !== null ? 'forhaandsvis' : 'velg');
    }
  });
  const analysejobb = useJobb<A>(p.analysejobb ?? null, (utfall) => {
    if (utfall.ok) {
      settKilde(p.kildeAv(utfall.svar));
      settAnalyse(utfall.svar);
      settSteg('forhaandsvis');
    } else {
      settFeil(utfall.feil);
      settSteg('velg');
    }
  });
  // While the pick's dialog is open the analysis has not begun: the pick step stays.
  const visSteg: Steg = jobb.kjorer ? 'importerer' : analysejobb.stand ? 'analyserer' : steg;

  function start(valg: () => Promise<K | null>) {
    settFeil(null);
    void analysejobb.start(async () => {
      const valgt = await valg();
      if (valgt === null) return null;
      settSteg('analyserer');
      return p.analyser(valgt);
    });
  }

  function importer() {
    if (kilde === null) return;
    settFeil(null);
    settSteg('importerer');
    void jobb.start(() => p.importer(kilde));
  }

  return (
    <Dialogramme tittel={p.tittel} undertittel={p.undertittel} ulagret={false} onLukk={p.onLukk}>
      <div className="dialog-innhold">
        <Feilboks melding={feil} />
        {visSteg === 'velg' && p.velg(start)}
        {visSteg === 'analyserer' && (
          <div role="status">
            <Fremdriftslinje stand={analysejobb.stand} tekst={p.analysererTekst} />
          </div>
        )}
        {visSteg === 'forhaandsvis' && analyse !== null && kilde !== null && p.forhaandsvis(analyse, kilde)}
        {visSteg === 'importerer' && (
          <div role="status">
            <Fremdriftslinje
              stand={jobb.stand}
              tekst={kilde !== null ? p.importererTekst(kilde) : 'Importerer'}
              enhet="bilag"
            />
          </div>
        )}
        {visSteg === 'ferdig' && resultat !== null && (
          <div data-testid="import-ferdig">
            <h3>Import fullført!</h3>
            {p.resultat(resultat)}
          </div>
        )}
        <div className="dialog-knapper">
          {visSteg === 'velg' && (
            <button type="button" className="btn-secondary" onClick={p.onLukk}>
              Avbryt
            </button>
          )}
          {visSteg === 'forhaandsvis' && analyse !== null && (
            <>
              <button type="button" className="btn-secondary" onClick={() => settSteg('velg')}>
                {p.annenKildeKnapp}
              </button>
              <button type="button" className="btn-primary" disabled={!p.kanImportere(analyse)} onClick={importer}>
                {p.importerKnapp(analyse)}
              </button>
            </>
          )}
          {visSteg === 'ferdig' && (
            <button type="button" className="btn-primary" onClick={p.onFerdig ?? p.onLukk}>
              Lukk
            </button>
          )}
        </div>
      </div>
    </Dialogramme>
  );
}
