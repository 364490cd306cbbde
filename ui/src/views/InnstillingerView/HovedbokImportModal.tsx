// "Importer hovedbok": the owner picks a general-ledger CSV, the core analyses it (writing
// nothing), and on the owner's word imports it; the core reads the file from the picked path.
import { dataImport, type HovedbokAnalyse, type HovedbokImportresultat } from '../../data/dataImport';
import { velgFil } from '../../data/filvalg';
import { Importflis } from '../../widgets/Importflis';
import { Importveiviser } from '../../widgets/Importveiviser';
import { Meldingsliste } from '../../widgets/Meldingsliste';

const flere = (n: number) => `... og ${n} flere`;

interface Props {
  onLukk: () => void;
  /** After an import that ran: the books and the company's start year may have changed. */
  onImportert: () => void;
}

export function HovedbokImportModal({ onLukk, onImportert }: Props) {
  return (
    <Importveiviser<string, HovedbokAnalyse, HovedbokImportresultat>
      jobb="hovedbokimport"
      analysejobb="hovedbokanalyse"
      tittel="Importer hovedbok"
      onLukk={onLukk}
      velg={(start) => (
        <>
          <h3>Velg en hovedbok-CSV</h3>
          <p>
            Importer en CSV-fil eksportert fra Fiken, Tripletex eller lignende. Filen må inneholde kolonnene: Konto,
            Bilag, Dato, Beskrivelse, Beløp (NOK).
          </p>
          <button
            type="button"
            className="btn-primary"
            onClick={() => start(() => velgFil([{ name: 'CSV', extensions: ['csv', 'txt'] }]))}
          >
            Velg fil...
          </button>
          <p className="dempet liten">Tips: Eksporter hovedbok fra Fiken under «Rapporter → Hovedbok → Eksporter».</p>
        </>
      )}
      analyser={dataImport.analyserHovedbokCsv}
      kildeAv={(analyse) => analyse.sti}
      analysererTekst="Analyserer"
      forhaandsvis={(analyse, sti) => (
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
      kanImportere={(analyse) => analyse.feil.length === 0}
      importerKnapp={(analyse) => `Importer ${analyse.antallBilag} bilag`}
      annenKildeKnapp="Velg annen fil"
      importer={async (sti) => {
        const resultat = await dataImport.importerHovedbokCsv(sti);
        onImportert();
        return resultat;
      }}
      importererTekst={() => 'Importerer...'}
      resultat={(resultat) => (
        <>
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
        </>
      )}
    />
  );
}
