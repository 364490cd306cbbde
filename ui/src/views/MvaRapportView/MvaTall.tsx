import type { MvaRapport, MvaRapportRad } from '../../data/mva';
import { formater } from '../../widgets/formater';

function Tallkort({
  tittel,
  beloep,
  farge,
  beskrivelse,
}: {
  tittel: string;
  beloep: string;
  farge: string;
  beskrivelse: string;
}) {
  return (
    <div className="card mva-tallkort">
      <div className="mva-tallkort-tittel">{tittel}</div>
      <div className={`mva-tallkort-beloep mva-farge--${farge}`}>{formater.kroner(beloep)}</div>
      <div className="mva-tallkort-beskrivelse">{beskrivelse}</div>
    </div>
  );
}

function Rader({ rader, ingen }: { rader: MvaRapportRad[]; ingen: string }) {
  if (!rader.length)
    return (
      <tr>
        <td className="mva-ingen" colSpan={2}>
          {ingen}
        </td>
      </tr>
    );
  return (
    <>
      {rader.map((r) => (
        <tr key={r.kontoNr}>
          <td>
            <span className="mva-kontonr">{r.kontoNr}</span> {r.kontoNavn}
          </td>
          <td className="mva-beloep">{formater.kroner(r.sum)}</td>
        </tr>
      ))}
    </>
  );
}

/** The figure cards, the detailed table and the turnover of one term. */
export function MvaTall({ rapport }: { rapport: MvaRapport }) {
  const { tilGode } = rapport;
  return (
    <>
      <div className="mva-tallkort-rad">
        <Tallkort tittel="Utgående MVA" beloep={rapport.sumUtgaende} farge="blaa" beskrivelse="MVA på salg" />
        <Tallkort tittel="Inngående MVA" beloep={rapport.sumInngaende} farge="oransje" beskrivelse="MVA på innkjøp" />
        {tilGode ? (
          <Tallkort tittel="Til gode" beloep={rapport.differanse} farge="groenn" beskrivelse="Får tilbake" />
        ) : (
          <Tallkort tittel="Å betale" beloep={rapport.differanse} farge="roed" beskrivelse="Skylder Skatteetaten" />
        )}
      </div>

      <div className="card mva-kort">
        <h2 className="mva-korttittel">Detaljert</h2>
        <table className="mva-tabell" aria-label="Detaljert">
          <tbody>
            <tr className="mva-band">
              <td colSpan={2}>UTGÅENDE MVA (på salg)</td>
            </tr>
            <Rader rader={rapport.utgaende} ingen="Ingen utgående MVA i perioden" />
            <tr className="mva-sum">
              <td>Sum utgående</td>
              <td className="mva-beloep">{formater.kroner(rapport.sumUtgaende)}</td>
            </tr>
            <tr className="mva-band">
              <td colSpan={2}>INNGÅENDE MVA (på innkjøp)</td>
            </tr>
            <Rader rader={rapport.inngaende} ingen="Ingen inngående MVA i perioden" />
            <tr className="mva-sum">
              <td>Sum inngående</td>
              <td className="mva-beloep">{formater.kroner(rapport.sumInngaende)}</td>
            </tr>
            <tr className={`mva-sum mva-resultat ${tilGode ? 'mva-resultat--groenn' : 'mva-resultat--roed'}`}>
              <td>{tilGode ? 'TIL GODE' : 'Å BETALE'}</td>
              <td className="mva-beloep">{formater.kroner(rapport.differanse)}</td>
            </tr>
          </tbody>
        </table>
      </div>

      <div className="card mva-kort">
        <h2 className="mva-korttittel">Omsetning i perioden</h2>
        <table className="mva-tabell" aria-label="Omsetning i perioden">
          <tbody>
            <tr>
              <td>Avgiftspliktig omsetning (klasse 3000-3199)</td>
              <td className="mva-beloep">{formater.kroner(rapport.avgiftspliktigOmsetning)}</td>
            </tr>
            <tr>
              <td>Omsetning utenfor avgiftsområdet (klasse 3200-3299)</td>
              <td className="mva-beloep">{formater.kroner(rapport.omsetningUtenfor)}</td>
            </tr>
            <tr className="mva-sum">
              <td>Total omsetning</td>
              <td className="mva-beloep">{formater.kroner(rapport.totalOmsetning)}</td>
            </tr>
          </tbody>
        </table>
      </div>
    </>
  );
}
