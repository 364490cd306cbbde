// "Importer SAF-T fra annet regnskapssystem": a SAF-T file or a whole export folder (the file and
// the receipts), analysed by the core without writing, then imported on the owner's word.
import {
  dataImport,
  type SaftAnalyse,
  type SaftFirmafelt,
  type SaftImportresultat,
  type SaftKildetype,
} from '../../data/dataImport';
import { velgFil, velgMappe } from '../../data/filvalg';
import { Importflis } from '../../widgets/Importflis';
import { Importveiviser } from '../../widgets/Importveiviser';
import { Meldingsliste } from '../../widgets/Meldingsliste';
import { SaftGuider } from './SaftGuide';

interface Kilde {
  type: SaftKildetype;
  sti: string;
  /** From the analysis: the file is another company's. */
  annetForetak?: string | null;
}

async function velgKilde(type: SaftKildetype): Promise<Kilde | null> {
  const sti =
    type === 'fil'
      ? await velgFil([
          { name: 'SAF-T XML', extensions: ['xml'] },
          { name: 'Alle filer', extensions: ['*'] },
        ])
      : await velgMappe();
  return sti ? { type, sti } : null;
}

interface Props {
  onLukk: () => void;
  /** After an import that ran: the books and the company data may have changed. */
  onImportert: () => void;
}

export function SaftImportModal({ onLukk, onImportert }: Props) {
  return (
    <Importveiviser<Kilde, SaftAnalyse, SaftImportresultat>
      jobb="saftimport"
      analysejobb="saftanalyse"
      tittel="Importer SAF-T fra annet regnskapssystem"
      undertittel="Fungerer for alle norske systemer (Conta, Tripletex, Visma, PowerOffice, Fiken, ++)"
      onLukk={onLukk}
      velg={(start) => (
        <>
          <div className="import-valg">
            <button type="button" className="btn-secondary" onClick={() => start(() => velgKilde('fil'))}>
              <strong>SAF-T XML-fil</strong>
              <div className="dempet liten">Én XML-fil fra Conta, Visma, Tripletex etc.</div>
            </button>
            <button type="button" className="btn-secondary" onClick={() => start(() => velgKilde('mappe'))}>
              <strong>Fiken-arkiv (mappe)</strong>
              <div className="dempet liten">Komplett eksport med XML + alle kvitteringer</div>
            </button>
          </div>
          <SaftGuider />
        </>
      )}
      analyser={(k) => dataImport.analyserSaftImport(k.type, k.sti)}
      kildeAv={(analyse) => ({ type: analyse.kildeType, sti: analyse.kildeSti, annetForetak: analyse.annetForetak })}
      analysererTekst="Analyserer SAF-T-filen"
      forhaandsvis={(analyse, kilde) => (
        <>
          <p className="dempet liten">
            {kilde.type === 'mappe' ? '📁 ' : '📄 '}
            {analyse.kildeSti}
          </p>
          <p>
            <strong>{analyse.firmaNavn || '(ukjent firma)'}</strong>
            <br />
            <span className="dempet liten">
              {analyse.organisasjonsnummer && `Org.nr: ${analyse.organisasjonsnummer} · `}Periode: {analyse.periode}
            </span>
          </p>
          {analyse.annetForetak && (
            <p className="meldingsliste meldingsliste--advarsel" data-testid="annet-foretak">
              ⚠️ {analyse.annetForetak}
            </p>
          )}
          {!analyse.saftFunnet ? (
            <p>⚠️ Fant ingen SAF-T XML-fil. Sørg for at du valgte riktig fil eller mappe.</p>
          ) : (
            <>
              <div className="import-fliser">
                <Importflis etikett="Transaksjoner" verdi={analyse.antallTransaksjoner} />
                <Importflis etikett="Nye kontoer" verdi={analyse.antallNyeKontoer} />
                {kilde.type === 'mappe' && <Importflis etikett="Vedlegg funnet" verdi={analyse.antallVedlegg} />}
                {kilde.type === 'mappe' && (
                  <Importflis
                    etikett="Vedlegg som kobles"
                    verdi={`${analyse.vedleggKoblet} av ${analyse.antallVedlegg}`}
                  />
                )}
              </div>
              {kilde.type !== 'mappe' && (
                <p className="dempet liten">
                  En SAF-T XML inneholder bare regnskapsdata — ikke kvitteringer/vedlegg. Hvis du har kvitteringer fra
                  det gamle systemet, kan du dra dem inn manuelt på riktige bilag etterpå.
                </p>
              )}
              {analyse.vedleggIkkeKoblet > 0 && (
                <p className="liten">
                  {analyse.vedleggIkkeKoblet} vedlegg har et filnavn vi ikke klarer å koble til et bilag automatisk. De
                  blir ikke importert — men du kan dra dem inn manuelt på riktige bilag etterpå.
                </p>
              )}
              <Meldingsliste
                tittel="Vedlegg uten bilag:"
                meldinger={analyse.vedleggUtenBilag}
                antall={10}
                rest={(n) => `... og ${n} flere`}
                klasse="meldingsliste--advarsel"
              />
              <Firmafelter felter={analyse.firmafelt} />
              <Meldingsliste
                tittel={`${analyse.advarsler.length} advarsler`}
                meldinger={analyse.advarsler}
                antall={10}
                rest={(n) => `... og ${n} flere`}
                klasse="meldingsliste--advarsel"
              />
            </>
          )}
          <Meldingsliste
            tittel="Feil:"
            meldinger={analyse.feil}
            antall={analyse.feil.length}
            rest={() => ''}
            klasse="meldingsliste--feil"
          />
        </>
      )}
      kanImportere={(analyse) => analyse.saftFunnet}
      importerKnapp={(analyse) => `Importer ${analyse.antallTransaksjoner} bilag`}
      annenKildeKnapp="Velg annen"
      importer={async (k) => {
        const annet = k.annetForetak ?? null;
        if (annet && !window.confirm(`${annet}\n\nVil du importere filen likevel?`))
          throw new Error('Importen ble avbrutt: filen er fra et annet foretak.');
        const resultat = await dataImport.importerSaft(k.type, k.sti, annet !== null);
        onImportert();
        return resultat;
      }}
      importererTekst={(k) => `Importerer regnskap${k.type === 'mappe' ? ' og vedlegg' : ''}...`}
      resultat={(resultat) => (
        <>
          <p>{resultat.bilagOpprettet} bilag opprettet</p>
          {resultat.bilagFantes > 0 && <p>{resultat.bilagFantes} bilag fantes fra før</p>}
          <p>{resultat.kontoerOpprettet} nye kontoer lagt til</p>
          {resultat.vedleggImportert > 0 && <p>{resultat.vedleggImportert} kvitteringer koblet til bilag</p>}
          <Meldingsliste
            tittel={`${resultat.feil.length} advarsler:`}
            meldinger={resultat.feil}
            antall={5}
            rest={(n) => `... og ${n} flere`}
            klasse="meldingsliste--advarsel"
          />
        </>
      )}
    />
  );
}

/** The company fields the file fills: taken, or not and why. */
function Firmafelter({ felter }: { felter: SaftFirmafelt[] }) {
  const utfylte = felter.filter((f) => f.verdi !== '');
  if (utfylte.length === 0) return null;
  return (
    <div className="liten" data-testid="firmafelt">
      <strong>Firmaopplysninger fra filen:</strong>
      <ul>
        {utfylte.map((f) => (
          <li key={f.felt}>
            {f.hentes ? '✓ ' : '✗ '}
            {f.felt}: {f.verdi}
            {!f.hentes && f.grunn && <span className="dempet"> — hentes ikke ({f.grunn})</span>}
          </li>
        ))}
      </ul>
    </div>
  );
}
