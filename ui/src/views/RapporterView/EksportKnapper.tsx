import { Download, FileCode, Loader2, type LucideIcon } from 'lucide-react';
import { useEffect, useRef, useState } from 'react';
import { filnavnAv, lagreFil, type Filfilter } from '../../data/lagring';
import { EXCEL_FILTER, rapporter } from '../../data/rapporter';
import { saft, SAFT_FILTER, type UtelattBilag } from '../../data/saft';
import { feiltekst } from '../../data/feiltekst';

interface Utfall {
  melding: string;
  /** How long the text stays; null keeps it until the owner dismisses it. */
  varighetMs: number | null;
}

/** The text after a SAF-T export; vouchers left out are listed with their reasons until dismissed. */
export function saftMelding(sti: string, utelatte: UtelattBilag[]): Utfall {
  const utelatt = utelatte.length
    ? ` ⚠ ${utelatte.length} bilag ble utelatt fra filen (rett dem under Bokføring): ${utelatte.map((u) => `${u.nummer} (${u.grunn})`).join(', ')}`
    : '';
  return { melding: `SAF-T eksportert til ${filnavnAv(sti)}.${utelatt}`, varighetMs: utelatte.length ? null : 5_000 };
}

/** The core proposes the file name and writes the file to the path the owner picks; null when cancelled. */
async function eksporter(
  forslag: Promise<string>,
  filter: Filfilter,
  skriv: (sti: string) => Promise<Utfall>,
): Promise<Utfall | null> {
  return lagreFil(await forslag, filter, skriv);
}

/**
 * The year's SAF-T file to the path the owner picks (null when cancelled), with " <n> %" reported
 * while the core writes it.
 */
export function eksporterSaft(aar: number, paaFremdrift: (tekst: string) => void): Promise<Utfall | null> {
  return eksporter(saft.filnavn(aar), SAFT_FILTER, async (sti) => {
    // The export runs in the core; the screen asks how far it has come.
    const maaler = setInterval(() => {
      saft.fremdrift().then(
        ({ skrevet, totalt }) => totalt > 0 && paaFremdrift(` ${Math.floor((100 * skrevet) / totalt)} %`),
        () => undefined,
      );
    }, 300);
    try {
      const res = await saft.genererSaft(aar, sti);
      return saftMelding(res.sti, res.utelatteBilag);
    } finally {
      clearInterval(maaler);
    }
  });
}

/** "Eksporter Excel" (the workbook of all reports) and "Eksporter SAF-T..." for the chosen year. */
export function EksportKnapper({ aar }: { aar: number }) {
  const [aktiv, setAktiv] = useState<'excel' | 'saft' | null>(null);
  const [fremdrift, setFremdrift] = useState<string>('');
  const [melding, setMelding] = useState<string | null>(null);
  const [varig, setVarig] = useState(false);
  const tidtaker = useRef<ReturnType<typeof setTimeout>>();

  useEffect(() => () => clearTimeout(tidtaker.current), []);

  async function kjor(hva: 'excel' | 'saft', arbeid: () => Promise<Utfall | null>) {
    clearTimeout(tidtaker.current);
    setAktiv(hva);
    setMelding(null);
    setVarig(false);
    try {
      const utfall = await arbeid();
      if (!utfall) return;
      setMelding(utfall.melding);
      setVarig(utfall.varighetMs === null);
      if (utfall.varighetMs !== null) tidtaker.current = setTimeout(() => setMelding(null), utfall.varighetMs);
    } catch (e) {
      setMelding(`Feil: ${feiltekst(e)}`);
      setVarig(true);
    } finally {
      setAktiv(null);
      setFremdrift('');
    }
  }

  const excel = () =>
    kjor('excel', () =>
      eksporter(rapporter.excelFilnavn(aar), EXCEL_FILTER, async (sti) => {
        const lagret = await rapporter.eksporterExcel(aar, sti);
        return { melding: `✓ Lagret til ${filnavnAv(lagret)}`, varighetMs: 5000 };
      }),
    );

  const saftEksport = () => kjor('saft', () => eksporterSaft(aar, setFremdrift));

  return (
    <>
      <Knapp
        klasse="btn-primary"
        tittel="Eksporter alle rapporter til Excel-fil"
        Ikon={Download}
        opptatt={aktiv === 'excel'}
        laast={aktiv !== null}
        onClick={excel}
        tekst="Eksporter Excel"
        opptattTekst="Eksporterer..."
      />
      <Knapp
        klasse="btn-secondary"
        tittel="Lov-pålagt format Skatteetaten kan kreve ved bokettersyn"
        Ikon={FileCode}
        opptatt={aktiv === 'saft'}
        laast={aktiv !== null}
        onClick={saftEksport}
        tekst="Eksporter SAF-T..."
        opptattTekst={`Eksporterer...${fremdrift}`}
      />
      {melding && (
        <div
          role="status"
          className={melding.startsWith('Feil') ? 'rapport-melding rapport-roed' : 'rapport-melding rapport-groenn'}
        >
          {melding}
          {varig && (
            <button type="button" className="ikonknapp" aria-label="Skjul melding" onClick={() => setMelding(null)}>
              ✕
            </button>
          )}
        </div>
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
  opptattTekst: string;
}

/** An export button: a spinner and its busy text while it runs, disabled while any export runs. */
function Knapp({ klasse, tittel, Ikon, opptatt, laast, onClick, tekst, opptattTekst }: KnappProps) {
  return (
    <button type="button" className={klasse} onClick={onClick} disabled={laast} title={tittel}>
      {opptatt ? <Loader2 size={16} className="snurr" aria-hidden="true" /> : <Ikon size={16} aria-hidden="true" />}
      {opptatt ? opptattTekst : tekst}
    </button>
  );
}
