// "Importer hovedbok": the owner picks a general-ledger CSV, the core analyses it (writing
// nothing), and on the owner's word imports it; the core reads the file from the picked path.
import { useState } from 'react';
import { dataImport, type HovedbokAnalyse, type HovedbokImportresultat } from '../../data/dataImport';
import { velgFil } from '../../data/filvalg';
import { Dialogramme } from '../../dialoger/Dialogramme';
import { Feilboks } from '../../widgets/Feilboks';
import { Importflis } from '../../widgets/Importflis';
import { LukkKnapp } from '../../widgets/LukkKnapp';
import { Meldingsliste } from '../../widgets/Meldingsliste';
import { useImportfremdrift } from '../../widgets/useImportfremdrift';

type Steg = 'velg' | 'analyserer' | 'forhaandsvis' | 'importerer' | 'ferdig';

const flere = (n: number) => `... og ${n} flere`;

interface Props {
  onLukk: () => void;
  /** After an import that ran: the books and the company's start year may have changed. */
  onImportert: () => void;
}

export function HovedbokImportModal({ onLukk, onImportert }: Props) {
  const [steg, settSteg] = useState<Steg>('velg');
  const [feil, settFeil] = useState<string | null>(null);
  const [sti, settSti] = useState('');
  const [analyse, settAnalyse] = useState<HovedbokAnalyse | null>(null);
  const [resultat, settResultat] = useState<HovedbokImportresultat | null>(null);
  const fremdrift = useImportfremdrift(steg === 'importerer');

  async function velg() {
    const valgt = await velgFil([{ name: 'CSV', extensions: ['csv', 'txt'] }]);
    if (!valgt) return;
    settFeil(null);
    settSti(valgt);
    settSteg('analyserer');
    try {
      settAnalyse(await dataImport.analyserHovedbokCsv(valgt));
      settSteg('forhaandsvis');
    } catch (e) {
      settFeil((e as Error).message);
      settSteg('velg');
    }
  }

  async function importer() {
    settFeil(null);
    settSteg('importerer');
    try {
      settResultat(await dataImport.importerHovedbokCsv(sti));
      settSteg('ferdig');
      onImportert();
    } catch (e) {
      settFeil((e as Error).message);
      settSteg('forhaandsvis');
    }
  }

  return (
    <Dialogramme etikett="Importer hovedbok" ulagret={false} onLukk={onLukk}>
      <header className="dialog-hode">
        <h2>Importer hovedbok</h2>
        <LukkKnapp onLukk={onLukk} />
      </header>
      <div className="dialog-innhold">
        <Feilboks melding={feil} />
        {steg === 'velg' && (
          <>
            <h3>Velg en hovedbok-CSV</h3>
            <p>
              Importer en CSV-fil eksportert fra Fiken, Tripletex eller lignende. Filen må inneholde kolonnene: Konto,
              Bilag, Dato, Beskrivelse, Beløp (NOK).
            </p>
            <button type="button" className="btn-primary" onClick={velg}>
              Velg fil...
            </button>
            <p className="dempet liten">Tips: Eksporter hovedbok fra Fiken under «Rapporter → Hovedbok → Eksporter».</p>
          </>
        )}
        {steg === 'analyserer' && <p>Analyserer...</p>}
        {steg === 'forhaandsvis' && analyse && (
          <>
            <p className="dempet liten">{sti}</p>
            <div className="import-fliser">
              <Importflis etikett="Rader" verdi={analyse.antallRader} />
              <Importflis etikett="Bilag" verdi={analyse.antallBilag} />
              <Importflis etikett="IB-linjer" verdi={analyse.antallIBLinjer} />
              <Importflis etikett="Nye kontoer" verdi={analyse.antallNyeKontoer} />
            </div>
            <Meldingsliste
              tittel={`${analyse.advarsler.length} advarsler`}
              meldinger={analyse.advarsler}
              antall={10}
              rest={flere}
              klasse="meldingsliste--advarsel"
            />
            {analyse.ubalanserteBilag.length > 0 && (
              <>
                <Meldingsliste
                  tittel={`${analyse.ubalanserteBilag.length} bilag balanserer ikke`}
                  meldinger={analyse.ubalanserteBilag}
                  antall={10}
                  rest={flere}
                  klasse="meldingsliste--feil"
                />
                <p className="liten">
                  Disse bilagene har sum debet ≠ kredit. Du kan importere likevel, men de bør gjennomgås.
                </p>
              </>
            )}
            <Meldingsliste
              tittel={`${analyse.feil.length} feil`}
              meldinger={analyse.feil}
              antall={10}
              rest={flere}
              klasse="meldingsliste--feil"
              testId="analysefeil"
            />
          </>
        )}
        {steg === 'importerer' && <p>Importerer...{fremdrift}</p>}
        {steg === 'ferdig' && resultat && (
          <div data-testid="import-ferdig">
            <h3>Import fullført!</h3>
            <p>📖 {resultat.antallBilagOpprettet} bilag opprettet</p>
            {resultat.antallBilagFantes > 0 && <p>↺ {resultat.antallBilagFantes} bilag fantes fra før</p>}
            <p>📋 {resultat.antallNyeKontoer} nye kontoer lagt til</p>
            <p>📅 {resultat.antallIBSatt} inngående saldoer satt</p>
            {resultat.feil.length > 0 && <p className="meldingsliste--feil">{resultat.feil.length} rader feilet</p>}
            {resultat.advarsler.map((a, i) => (
              <p key={i} className="liten">
                ⚠️ {a}
              </p>
            ))}
          </div>
        )}
        <div className="dialog-knapper">
          {steg === 'velg' && (
            <button type="button" className="btn-secondary" onClick={onLukk}>
              Avbryt
            </button>
          )}
          {steg === 'forhaandsvis' && analyse && (
            <>
              <button type="button" className="btn-secondary" onClick={() => settSteg('velg')}>
                Velg annen fil
              </button>
              <button type="button" className="btn-primary" disabled={analyse.feil.length > 0} onClick={importer}>
                Importer {analyse.antallBilag} bilag
              </button>
            </>
          )}
          {steg === 'ferdig' && (
            <button type="button" className="btn-primary" onClick={onLukk}>
              Lukk
            </button>
          )}
        </div>
      </div>
    </Dialogramme>
  );
}
