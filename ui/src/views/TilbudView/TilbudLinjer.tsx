import type { Utkastlinje } from '../../data/fakturaRedigering';
import { BeloepInput } from '../../widgets/BeloepInput';
import { EnhetFelt, FjernLinjeKnapp, LinjerHode, RabattFelt } from '../../dialoger/Linjetabell';
import { MvaValg, mvaSatsTekst } from '../../dialoger/MvaValg';
import type { Redigeringslinje } from '../../dialoger/redigeringslinjer';

interface Props {
  linjer: Redigeringslinje[];
  onEndre: (nokkel: string, endring: Partial<Utkastlinje>) => void;
  onLeggTil: () => void;
  onFjern: (nokkel: string) => void;
}

/** The quote's lines: text, quantity, unit, price, VAT rate and discount. */
export function TilbudLinjer({ linjer, onEndre, onLeggTil, onFjern }: Props) {
  return (
    <div className="tilbud-linjer">
      <LinjerHode tittel="Linjer" onLeggTil={onLeggTil} />
      <table className="tilbud-linjetabell">
        <thead>
          <tr>
            <th>Beskrivelse</th>
            <th className="tall">Antall</th>
            <th>Enhet</th>
            <th className="tall">À pris</th>
            <th className="tall">Rabatt %</th>
            <th>MVA</th>
            <th aria-label="Fjern" />
          </tr>
        </thead>
        <tbody>
          {linjer.map((l) => (
            <tr key={l.nokkel} data-testid="tilbudslinje">
              <td>
                <input
                  className="input"
                  aria-label="Beskrivelse"
                  value={l.beskrivelse}
                  placeholder="Hva leveres?"
                  onChange={(e) => onEndre(l.nokkel, { beskrivelse: e.target.value })}
                />
              </td>
              <td>
                <BeloepInput value={l.antall} onChange={(antall) => onEndre(l.nokkel, { antall })} />
              </td>
              <td>
                <EnhetFelt verdi={l.enhet} onEndre={(enhet) => onEndre(l.nokkel, { enhet })} />
              </td>
              <td>
                <BeloepInput value={l.prisPerEnhet} onChange={(prisPerEnhet) => onEndre(l.nokkel, { prisPerEnhet })} />
              </td>
              <td>
                <RabattFelt verdi={l.rabattProsent} onEndre={(rabattProsent) => onEndre(l.nokkel, { rabattProsent })} />
              </td>
              <td>
                <MvaValg verdi={l.mvaSats} tekst={mvaSatsTekst} onVelg={(mvaSats) => onEndre(l.nokkel, { mvaSats })} />
              </td>
              <td>{linjer.length > 1 && <FjernLinjeKnapp disabled={false} onFjern={() => onFjern(l.nokkel)} />}</td>
            </tr>
          ))}
        </tbody>
      </table>
    </div>
  );
}
