import { useCallback, useEffect, useRef, useState } from 'react';
import { kontoDb, type Konto } from '../../data/kontoDb';
import { rapporter, type Hovedbokpost, type Hovedbokside } from '../../data/rapporter';
import { formater } from '../../widgets/formater';
import { LastingStatus, type Lasting } from './useRapport';
import { feiltekst } from '../../data/feiltekst';

// Lines per page: a screenful and some, so scrolling rarely waits.
export const SIDESTORRELSE = 200;

const erNull = (d: string) => /^-?0(\.0+)?$/.test(d);
const beloepEllerBlankt = (d: string) => (erNull(d) ? '' : formater.kroner(d));

/** The ledger of one active account for the year, fetched a page at a time as the owner scrolls. */
export function HovedbokTab({ aar }: { aar: number | null }) {
  const [kontoer, setKontoer] = useState<Konto[]>([]);
  const [kontoId, setKontoId] = useState<number | null>(null);
  const [lasting, setLasting] = useState<Lasting<Hovedbokside>>({ status: 'laster' });
  const [linjer, setLinjer] = useState<Hovedbokpost[]>([]);
  const [henterFlere, setHenterFlere] = useState(false);
  const [feilVedFlere, setFeilVedFlere] = useState<string | null>(null);
  // The account and year the shown lines belong to; a page for another choice is dropped.
  const valg = useRef('');
  const bunn = useRef<HTMLDivElement>(null);

  useEffect(() => {
    kontoDb.aktive().then(setKontoer, () => setKontoer([]));
  }, []);

  useEffect(() => {
    if (kontoId === null || aar === null) return;
    const noekkel = `${kontoId}:${aar}`;
    valg.current = noekkel;
    setLasting({ status: 'laster' });
    setLinjer([]);
    setFeilVedFlere(null);
    rapporter.hovedbok(kontoId, aar, 0, SIDESTORRELSE).then(
      (side) => {
        if (valg.current !== noekkel) return;
        setLinjer(side.linjer);
        setLasting({ status: 'ferdig', data: side });
      },
      (e) => valg.current === noekkel && setLasting({ status: 'feil', melding: feiltekst(e) }),
    );
  }, [kontoId, aar]);

  const totalt = lasting.status === 'ferdig' ? lasting.data.antallLinjer : 0;
  const flere = linjer.length < totalt;

  const hentFlere = useCallback(() => {
    if (kontoId === null || aar === null || henterFlere || !flere) return;
    const noekkel = valg.current;
    setHenterFlere(true);
    rapporter
      .hovedbok(kontoId, aar, linjer.length, SIDESTORRELSE)
      .then(
        (side) => {
          if (valg.current === noekkel) setLinjer((l) => (l.length === side.fra ? [...l, ...side.linjer] : l));
        },
        (e) => valg.current === noekkel && setFeilVedFlere(feiltekst(e)),
      )
      .finally(() => setHenterFlere(false));
  }, [kontoId, aar, henterFlere, flere, linjer.length]);

  // The next page comes when the foot of the table scrolls into view.
  useEffect(() => {
    const el = bunn.current;
    if (!el || typeof IntersectionObserver === 'undefined') return;
    const o = new IntersectionObserver((e) => e.some((x) => x.isIntersecting) && hentFlere());
    o.observe(el);
    return () => o.disconnect();
  }, [hentFlere]);

  return (
    <div className="rapport-kolonne">
      <select
        className="input rapport-kontovalg"
        aria-label="Konto"
        value={kontoId ?? ''}
        onChange={(e) => setKontoId(e.target.value ? Number(e.target.value) : null)}
      >
        <option value="">Velg konto...</option>
        {kontoer.map((k) => (
          <option key={k.id} value={k.id}>
            {k.nummer} {k.navn}
          </option>
        ))}
      </select>
      {kontoId === null ? (
        <div className="card rapport-kort tom-liste">Velg en konto for å se hovedbok</div>
      ) : lasting.status !== 'ferdig' ? (
        <LastingStatus lasting={lasting} />
      ) : (
        <Kontokort side={lasting.data} linjer={linjer}>
          {flere && (
            <div ref={bunn} className="rapport-flere">
              <button type="button" className="btn-secondary" onClick={hentFlere} disabled={henterFlere}>
                {henterFlere ? 'Laster...' : `Vis flere (${linjer.length} av ${totalt})`}
              </button>
            </div>
          )}
          {feilVedFlere && (
            <div role="alert" className="rapport-melding rapport-roed">
              Feil: {feilVedFlere}
            </div>
          )}
        </Kontokort>
      )}
    </div>
  );
}

function Kontokort({
  side,
  linjer,
  children,
}: {
  side: Hovedbokside;
  linjer: Hovedbokpost[];
  children: React.ReactNode;
}) {
  const s = side.saldo;
  if (erNull(s.inngaaendeBalanse) && erNull(s.sumDebet) && erNull(s.sumKredit)) return null;
  return (
    <div className="card rapport-kort">
      <div className="rapport-kontohode">
        <div>
          <h2 className="rapport-tittel">
            {s.nummer} {s.navn}
          </h2>
          <div className="rapport-dempet">{s.klasseNavn}</div>
        </div>
        <div className="rapport-saldoer">
          <div>
            Inngående: <span className="rapport-tall">{formater.kroner(s.inngaaendeBalanse)}</span>
          </div>
          <div className="rapport-fet">
            Utgående: <span className="rapport-tall">{formater.kroner(s.utgaaendeBalanse)}</span>
          </div>
        </div>
      </div>
      <table className="rapport-tabell" aria-label="Hovedbok">
        <thead>
          <tr>
            <th>Bilag</th>
            <th>Dato</th>
            <th>Beskrivelse</th>
            <th>Spesifikasjon</th>
            <th className="rapport-tall">Debet</th>
            <th className="rapport-tall">Kredit</th>
            <th className="rapport-tall">Saldo</th>
          </tr>
        </thead>
        <tbody>
          {linjer.map((l, i) => (
            <tr key={i}>
              <td className="rapport-nr">{l.bilagNr}</td>
              <td>{formater.datoKort(l.dato)}</td>
              <td>{l.beskrivelse}</td>
              <td>{l.spesifikasjon}</td>
              <td className="rapport-tall">{beloepEllerBlankt(l.debet)}</td>
              <td className="rapport-tall">{beloepEllerBlankt(l.kredit)}</td>
              <td className="rapport-tall">{formater.kroner(l.saldo)}</td>
            </tr>
          ))}
        </tbody>
        <tfoot>
          <tr className="rapport-sum">
            <td colSpan={4}>Sum bevegelse</td>
            <td className="rapport-tall">{formater.kroner(s.sumDebet)}</td>
            <td className="rapport-tall">{formater.kroner(s.sumKredit)}</td>
            <td />
          </tr>
        </tfoot>
      </table>
      {children}
    </div>
  );
}
