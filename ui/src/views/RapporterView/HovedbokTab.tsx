import { useEffect, useState } from 'react';
import { kontoDb, type Konto } from '../../data/kontoDb';
import { rapporter, type Hovedbokpost, type Saldorad } from '../../data/rapporter';
import { feiltekst } from '../../data/feiltekst';
import { formater } from '../../widgets/formater';
import { useVirtuellListe } from '../../widgets/useVirtuellListe';
import { LastingStatus } from './useRapport';
import { useHovedboksider } from './useHovedboksider';

// The height of a ledger row in pixels, as rapporter.css draws it (.hovedbok-rad).
const RADHOYDE = 32;

const erNull = (d: string) => /^-?0(\.0+)?$/.test(d);
const beloepEllerBlankt = (d: string) => (erNull(d) ? '' : formater.kroner(d));

/**
 * The ledger of one active account for the year. Only the lines in view are drawn, their pages
 * fetched as the owner scrolls; a date or the last page is reached in one step.
 */
export function HovedbokTab({ aar }: { aar: number | null }) {
  const [kontoer, settKontoer] = useState<Konto[]>([]);
  const [kontoId, settKontoId] = useState<number | null>(null);
  const [antall, settAntall] = useState(0);
  const liste = useVirtuellListe(antall, RADHOYDE);
  const { lasting, linje, feil } = useHovedboksider(kontoId, aar, liste.fra, liste.til);

  useEffect(() => {
    kontoDb.aktive().then(settKontoer, () => settKontoer([]));
  }, []);

  const totalt = lasting.status === 'ferdig' ? lasting.data.antallLinjer : 0;
  useEffect(() => settAntall(totalt), [totalt]);

  return (
    <div className="rapport-kolonne">
      <select
        className="input rapport-kontovalg"
        aria-label="Konto"
        value={kontoId ?? ''}
        onChange={(e) => settKontoId(e.target.value ? Number(e.target.value) : null)}
      >
        <option value="">Velg konto...</option>
        {kontoer.map((k) => (
          <option key={k.id} value={k.id}>
            {k.nummer} {k.navn}
          </option>
        ))}
      </select>
      {kontoId === null || aar === null ? (
        <div className="card rapport-kort tom-liste">Velg en konto for å se hovedbok</div>
      ) : lasting.status !== 'ferdig' ? (
        <LastingStatus lasting={lasting} />
      ) : (
        <Kontokort saldo={lasting.data.saldo}>
          <Hopp kontoId={kontoId} aar={aar} antall={totalt} rullTil={liste.rullTil} />
          <div ref={liste.boks} className="hovedbok-rulle" data-testid="hovedbok-rulle">
            <table className="rapport-tabell hovedbok-tabell" aria-label="Hovedbok" aria-rowcount={totalt}>
              <colgroup>
                <col className="hovedbok-kol-nr" />
                <col className="hovedbok-kol-dato" />
                <col />
                <col />
                <col className="hovedbok-kol-beloep" />
                <col className="hovedbok-kol-beloep" />
                <col className="hovedbok-kol-beloep" />
              </colgroup>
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
                {liste.over > 0 && <tr aria-hidden="true" style={{ height: liste.over }} />}
                {Array.from({ length: liste.til - liste.fra }, (_, i) => (
                  <Linje key={liste.fra + i} nr={liste.fra + i} linje={linje(liste.fra + i)} />
                ))}
                {liste.under > 0 && <tr aria-hidden="true" style={{ height: liste.under }} />}
              </tbody>
              <tfoot>
                <tr className="rapport-sum">
                  <td colSpan={4}>Sum bevegelse</td>
                  <td className="rapport-tall">{formater.kroner(lasting.data.saldo.sumDebet)}</td>
                  <td className="rapport-tall">{formater.kroner(lasting.data.saldo.sumKredit)}</td>
                  <td />
                </tr>
              </tfoot>
            </table>
          </div>
          {feil && (
            <div role="alert" className="rapport-melding rapport-roed">
              Feil: {feil}
            </div>
          )}
        </Kontokort>
      )}
    </div>
  );
}

function Linje({ nr, linje: l }: { nr: number; linje: Hovedbokpost | undefined }) {
  // aria-rowindex counts the header row as the first.
  if (!l)
    return (
      <tr className="hovedbok-rad hovedbok-venter" aria-rowindex={nr + 2}>
        <td colSpan={7}>Laster...</td>
      </tr>
    );
  return (
    <tr className="hovedbok-rad" aria-rowindex={nr + 2} data-nr={nr}>
      <td className="rapport-nr">{l.bilagNr}</td>
      <td>{formater.datoKort(l.dato)}</td>
      <td title={l.beskrivelse}>{l.beskrivelse}</td>
      <td title={l.spesifikasjon}>{l.spesifikasjon}</td>
      <td className="rapport-tall">{beloepEllerBlankt(l.debet)}</td>
      <td className="rapport-tall">{beloepEllerBlankt(l.kredit)}</td>
      <td className="rapport-tall">{formater.kroner(l.saldo)}</td>
    </tr>
  );
}

/** To the start, to a date, to the last page. */
function Hopp({
  kontoId,
  aar,
  antall,
  rullTil,
}: {
  kontoId: number;
  aar: number;
  antall: number;
  rullTil: (nr: number) => void;
}) {
  const [dato, settDato] = useState('');
  const [feil, settFeil] = useState<string | null>(null);
  const tilDato = (e: React.FormEvent) => {
    e.preventDefault();
    if (!dato) return;
    settFeil(null);
    rapporter.hovedbokDatoplass(kontoId, aar, dato).then(rullTil, (x) => settFeil(feiltekst(x)));
  };
  return (
    <form className="hovedbok-hopp" onSubmit={tilDato}>
      <button type="button" className="btn-secondary" onClick={() => rullTil(0)}>
        Første side
      </button>
      <label className="hovedbok-dato">
        Gå til dato:
        <input
          type="date"
          className="input"
          aria-label="Gå til dato"
          value={dato}
          min={`${aar}-01-01`}
          max={`${aar}-12-31`}
          onChange={(e) => settDato(e.target.value)}
        />
      </label>
      <button type="submit" className="btn-secondary" disabled={!dato}>
        Gå
      </button>
      <button type="button" className="btn-secondary" onClick={() => rullTil(antall)}>
        Siste side
      </button>
      <span className="rapport-dempet">
        {formater.tall(antall, 0)} {antall === 1 ? 'linje' : 'linjer'}
      </span>
      {feil && (
        <span role="alert" className="rapport-roed">
          Feil: {feil}
        </span>
      )}
    </form>
  );
}

function Kontokort({ saldo: s, children }: { saldo: Saldorad; children: React.ReactNode }) {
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
      {children}
    </div>
  );
}
