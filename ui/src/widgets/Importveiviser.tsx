// The frame of every import: pick, analyse (the core writes nothing), confirm, progress, result.
// A view gives the texts and the parts that differ; the steps, the error box, the buttons and the
// progress counter are the same for all.
import { useState, type ReactNode } from 'react';
import { Dialogramme } from '../dialoger/Dialogramme';
import { feiltekst } from '../data/feiltekst';
import { Feilboks } from './Feilboks';
import { LukkKnapp } from './LukkKnapp';
import { useImportfremdrift } from './useImportfremdrift';

type Steg = 'velg' | 'analyserer' | 'forhaandsvis' | 'importerer' | 'ferdig';

export interface ImportveiviserProps<K, A, R> {
  tittel: string;
  undertittel?: ReactNode;
  onLukk: () => void;
  /** The pick step; `start` is given the pick itself (null: cancelled), so its failure shows here too. */
  velg: (start: (valg: () => Promise<K | null>) => void) => ReactNode;
  analyser: (kilde: K) => Promise<A>;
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
  const fremdrift = useImportfremdrift(steg === 'importerer');

  async function start(valg: () => Promise<K | null>) {
    settFeil(null);
    try {
      const valgt = await valg();
      if (valgt === null) return;
      settKilde(valgt);
      settSteg('analyserer');
      settAnalyse(await p.analyser(valgt));
      settSteg('forhaandsvis');
    } catch (e) {
      settFeil(feiltekst(e));
      settSteg('velg');
    }
  }

  async function importer() {
    if (kilde === null) return;
    settFeil(null);
    settSteg('importerer');
    try {
      settResultat(await p.importer(kilde));
      settSteg('ferdig');
    } catch (e) {
      settFeil(feiltekst(e));
      settSteg('forhaandsvis');
    }
  }

  return (
    <Dialogramme etikett={p.tittel} ulagret={false} onLukk={p.onLukk}>
      <header className="dialog-hode">
        <div>
          <h2>{p.tittel}</h2>
          {p.undertittel && <div className="dempet liten">{p.undertittel}</div>}
        </div>
        <LukkKnapp onLukk={p.onLukk} />
      </header>
      <div className="dialog-innhold">
        <Feilboks melding={feil} />
        {steg === 'velg' && p.velg((k) => void start(k))}
        {steg === 'analyserer' && <p>{p.analysererTekst}</p>}
        {steg === 'forhaandsvis' && analyse !== null && kilde !== null && p.forhaandsvis(analyse, kilde)}
        {steg === 'importerer' && kilde !== null && (
          <p role="status">
            {p.importererTekst(kilde)}
            {fremdrift}
          </p>
        )}
        {steg === 'ferdig' && resultat !== null && (
          <div data-testid="import-ferdig">
            <h3>Import fullført!</h3>
            {p.resultat(resultat)}
          </div>
        )}
        <div className="dialog-knapper">
          {steg === 'velg' && (
            <button type="button" className="btn-secondary" onClick={p.onLukk}>
              Avbryt
            </button>
          )}
          {steg === 'forhaandsvis' && analyse !== null && (
            <>
              <button type="button" className="btn-secondary" onClick={() => settSteg('velg')}>
                {p.annenKildeKnapp}
              </button>
              <button type="button" className="btn-primary" disabled={!p.kanImportere(analyse)} onClick={importer}>
                {p.importerKnapp(analyse)}
              </button>
            </>
          )}
          {steg === 'ferdig' && (
            <button type="button" className="btn-primary" onClick={p.onLukk}>
              Lukk
            </button>
          )}
        </div>
      </div>
    </Dialogramme>
  );
}
