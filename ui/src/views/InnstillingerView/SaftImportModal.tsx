// "Importer SAF-T fra annet regnskapssystem": a SAF-T file or a whole export folder (the file and
// the receipts), analysed by the core without writing, then imported on the owner's word.
import { useState } from 'react';
import {
  dataImport,
  type SaftAnalyse,
  type SaftFirmafelt,
  type SaftImportresultat,
  type SaftKildetype,
} from '../../data/dataImport';
import { velgFil, velgMappe } from '../../data/filvalg';
import { Dialogramme } from '../../dialoger/Dialogramme';
import { Feilboks } from '../../widgets/Feilboks';
import { Importflis } from '../../widgets/Importflis';
import { LukkKnapp } from '../../widgets/LukkKnapp';
import { Meldingsliste } from '../../widgets/Meldingsliste';
import { useImportfremdrift } from '../../widgets/useImportfremdrift';
import { SaftGuider } from './SaftGuide';

type Steg = 'velg' | 'analyserer' | 'forhaandsvis' | 'importerer' | 'ferdig';

interface Props {
  onLukk: () => void;
  /** After an import that ran: the books and the company data may have changed. */
  onImportert: () => void;
}

export function SaftImportModal({ onLukk, onImportert }: Props) {
  const [steg, settSteg] = useState<Steg>('velg');
  const [feil, settFeil] = useState<string | null>(null);
  const [kilde, settKilde] = useState<{ type: SaftKildetype; sti: string } | null>(null);
  const [analyse, settAnalyse] = useState<SaftAnalyse | null>(null);
  const [resultat, settResultat] = useState<SaftImportresultat | null>(null);
  const fremdrift = useImportfremdrift(steg === 'importerer');

  async function velg(type: SaftKildetype) {
    const sti =
      type === 'fil'
        ? await velgFil([
            { name: 'SAF-T XML', extensions: ['xml'] },
            { name: 'Alle filer', extensions: ['*'] },
          ])
        : await velgMappe();
    if (!sti) return;
    settFeil(null);
    settKilde({ type, sti });
    settSteg('analyserer');
    try {
      settAnalyse(await dataImport.analyserSaftImport(type, sti));
      settSteg('forhaandsvis');
    } catch (e) {
      settFeil((e as Error).message);
      settSteg('velg');
    }
  }

  async function importer() {
    if (!kilde) return;
    settFeil(null);
    settSteg('importerer');
    try {
      settResultat(await dataImport.importerSaft(kilde.type, kilde.sti));
      settSteg('ferdig');
      onImportert();
    } catch (e) {
      settFeil((e as Error).message);
      settSteg('forhaandsvis');
    }
  }

  const mappe = kilde?.type === 'mappe';
  return (
    <Dialogramme etikett="Importer SAF-T fra annet regnskapssystem" ulagret={false} onLukk={onLukk}>
      <header className="dialog-hode">
        <div>
          <h2>Importer SAF-T fra annet regnskapssystem</h2>
          <div className="dempet liten">
            Fungerer for alle norske systemer (Conta, Tripletex, Visma, PowerOffice, Fiken, ++)
          </div>
        </div>
        <LukkKnapp onLukk={onLukk} />
      </header>
      <div className="dialog-innhold">
        <Feilboks melding={feil} />
        {steg === 'velg' && (
          <>
            <div className="import-valg">
              <button type="button" className="btn-secondary" onClick={() => velg('fil')}>
                <strong>SAF-T XML-fil</strong>
                <div className="dempet liten">Én XML-fil fra Conta, Visma, Tripletex etc.</div>
              </button>
              <button type="button" className="btn-secondary" onClick={() => velg('mappe')}>
                <strong>Fiken-arkiv (mappe)</strong>
                <div className="dempet liten">Komplett eksport med XML + alle kvitteringer</div>
              </button>
            </div>
            <SaftGuider />
          </>
        )}
        {steg === 'analyserer' && <p>Analyserer SAF-T-filen...</p>}
        {steg === 'forhaandsvis' && analyse && (
          <>
            <p className="dempet liten">
              {mappe ? '📁 ' : '📄 '}
              {analyse.kildeSti}
            </p>
            <p>
              <strong>{analyse.firmaNavn || '(ukjent firma)'}</strong>
              <br />
              <span className="dempet liten">
                {analyse.organisasjonsnummer && `Org.nr: ${analyse.organisasjonsnummer} · `}Periode: {analyse.periode}
              </span>
            </p>
            {!analyse.saftFunnet ? (
              <p>⚠️ Fant ingen SAF-T XML-fil. Sørg for at du valgte riktig fil eller mappe.</p>
            ) : (
              <>
                <div className="import-fliser">
                  <Importflis etikett="Transaksjoner" verdi={analyse.antallTransaksjoner} />
                  <Importflis etikett="Nye kontoer" verdi={analyse.antallNyeKontoer} />
                  {mappe && <Importflis etikett="Vedlegg funnet" verdi={analyse.antallVedlegg} />}
                  {mappe && (
                    <Importflis
                      etikett="Vedlegg som kobles"
                      verdi={`${analyse.vedleggKoblet} av ${analyse.antallVedlegg}`}
                    />
                  )}
                </div>
                {!mappe && (
                  <p className="dempet liten">
                    En SAF-T XML inneholder bare regnskapsdata — ikke kvitteringer/vedlegg. Hvis du har kvitteringer fra
                    det gamle systemet, kan du dra dem inn manuelt på riktige bilag etterpå.
                  </p>
                )}
                {analyse.vedleggIkkeKoblet > 0 && (
                  <p className="liten">
                    {analyse.vedleggIkkeKoblet} vedlegg har et filnavn vi ikke klarer å koble til et bilag automatisk.
                    De blir ikke importert — men du kan dra dem inn manuelt på riktige bilag etterpå.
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
        {steg === 'importerer' && (
          <p>
            Importerer regnskap{mappe ? ' og vedlegg' : ''}...{fremdrift}
          </p>
        )}
        {steg === 'ferdig' && resultat && (
          <div data-testid="import-ferdig">
            <h3>Import fullført!</h3>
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
                Velg annen
              </button>
              <button type="button" className="btn-primary" disabled={!analyse.saftFunnet} onClick={importer}>
                Importer {analyse.antallTransaksjoner} bilag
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
