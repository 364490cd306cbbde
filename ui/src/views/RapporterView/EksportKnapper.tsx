import { Download, FileCode, Loader2, type LucideIcon } from 'lucide-react';
import { filnavnAv, lagreFil } from '../../data/lagring';
import { EXCEL_FILTER, rapporter } from '../../data/rapporter';
import { saft, SAFT_FILTER, type SaftEksport, type UtelattBilag } from '../../data/saft';
import { Fremdriftslinje } from '../../widgets/Fremdriftslinje';
import { useEksportjobb, type Utfall } from './useEksportjobb';

/** The text after a SAF-T export; vouchers left out are listed with their reasons until dismissed. */
export function saftMelding(sti: string, utelatte: UtelattBilag[]): Utfall {
  const utelatt = utelatte.length
    ? ` ⚠ ${utelatte.length} bilag ble utelatt fra filen (rett dem under Bokføring): ${utelatte.map((u) => `${u.nummer} (${u.grunn})`).join(', ')}`
    : '';
  return { melding: `SAF-T eksportert til ${filnavnAv(sti)}.${utelatt}`, varighetMs: utelatte.length ? null : 5_000 };
}

export const saftUtfall = (res: SaftEksport) => saftMelding(res.sti, res.utelatteBilag);

/** The year's SAF-T file written by the core to the path the owner picks; null when cancelled. */
export async function eksporterSaft(aar: number): Promise<SaftEksport | null> {
  return lagreFil(await saft.filnavn(aar), SAFT_FILTER, (sti) => saft.genererSaft(aar, sti));
}

const excelUtfall = (sti: string): Utfall => ({ melding: `✓ Lagret til ${filnavnAv(sti)}`, varighetMs: 5000 });

/** "Eksporter Excel" (the workbook of all reports) and "Eksporter SAF-T..." for the chosen year. */
export function EksportKnapper({ aar }: { aar: number }) {
  const excel = useEksportjobb('excel', excelUtfall);
  const saftJobb = useEksportjobb('saft', saftUtfall);
  const laast = excel.jobb.kjorer || saftJobb.jobb.kjorer;

  return (
    <>
      <Knapp
        klasse="btn-primary"
        tittel="Eksporter alle rapporter til Excel-fil"
        Ikon={Download}
        opptatt={excel.jobb.kjorer}
        laast={laast}
        onClick={() =>
          excel.start(async () =>
            lagreFil(await rapporter.excelFilnavn(aar), EXCEL_FILTER, (sti) => rapporter.eksporterExcel(aar, sti)),
          )
        }
        tekst="Eksporter Excel"
      />
      <Knapp
        klasse="btn-secondary"
        tittel="Lov-pålagt format Skatteetaten kan kreve ved bokettersyn"
        Ikon={FileCode}
        opptatt={saftJobb.jobb.kjorer}
        laast={laast}
        onClick={() => saftJobb.start(() => eksporterSaft(aar))}
        tekst="Eksporter SAF-T..."
      />
      {excel.jobb.kjorer && <Fremdriftslinje stand={excel.jobb.stand} tekst="Eksporterer Excel" />}
      {saftJobb.jobb.kjorer && <Fremdriftslinje stand={saftJobb.jobb.stand} tekst="Eksporterer SAF-T" enhet="bilag" />}
      {[excel, saftJobb].map(
        ({ utfall, skjul }, i) =>
          utfall && (
            <div
              key={i}
              role="status"
              className={
                utfall.melding.startsWith('Feil') ? 'rapport-melding rapport-roed' : 'rapport-melding rapport-groenn'
              }
            >
              {utfall.melding}
              {utfall.varighetMs === null && (
                <button type="button" className="ikonknapp" aria-label="Skjul melding" onClick={skjul}>
                  ✕
                </button>
              )}
            </div>
          ),
      )}
    </>
  );
}

interface KnappProps {
  klasse: string;
  tittel: string;
  Ikon: LucideIcon;
  opptatt: boolean;
  laast: boolean;
  onClick: () => void;
  tekst: string;
}

/** An export button: a spinner and "Eksporterer..." while it runs, disabled while any export runs. */
function Knapp({ klasse, tittel, Ikon, opptatt, laast, onClick, tekst }: KnappProps) {
  return (
    <button type="button" className={klasse} onClick={onClick} disabled={laast} title={tittel}>
      {opptatt ? <Loader2 size={16} className="snurr" aria-hidden="true" /> : <Ikon size={16} aria-hidden="true" />}
      {opptatt ? 'Eksporterer...' : tekst}
    </button>
  );
}
