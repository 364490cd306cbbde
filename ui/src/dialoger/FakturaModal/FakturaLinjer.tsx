import type { Utkastlinje } from '../../data/fakturaRedigering';
import type { Desimal } from '../../data/verdier';
import { BeloepInput } from '../../widgets/BeloepInput';
import { formater } from '../../widgets/formater';
import { EnhetFelt, FjernLinjeKnapp, LinjerHode, RabattFelt } from '../Linjetabell';
import { mvaSatsTekst, SATSER } from '../MvaValg';
import type { Redigeringslinje } from '../redigeringslinjer';

interface Props {
  linjer: Redigeringslinje[];
  linjesum: (nokkel: string) => Desimal;
  reverseCharge: boolean;
  onEndre: (nokkel: string, endring: Partial<Utkastlinje>) => void;
  onLeggTil: () => void;
  onFjern: (nokkel: string) => void;
}

export function FakturaLinjer({ linjer, linjesum, reverseCharge, onEndre, onLeggTil, onFjern }: Props) {
  return (
    <div className="faktura-linjer">
      <LinjerHode tittel="Fakturalinjer" onLeggTil={onLeggTil} />
      <table className="faktura-linjetabell">
        <thead>
          <tr>
            <th>Beskrivelse</th>
            <th className="tall">Antall</th>
            <th>Enhet</th>
            <th className="tall">À pris</th>
            <th className="tall">Rabatt %</th>
            <th>MVA</th>
            <th className="tall">Sum</th>
            <th aria-label="Fjern" />
          </tr>
        </thead>
        <tbody>
          {linjer.map((l) => (
            <tr key={l.nokkel} data-testid="fakturalinje">
              <td>
                <input
                  className="input"
                  value={l.beskrivelse}
                  placeholder="Beskrivelse"
                  onChange={(e) => onEndre(l.nokkel, { beskrivelse: e.target.value })}
                />
              </td>
              <td>
                <BeloepInput value={l.antall} placeholder="1" onChange={(antall) => onEndre(l.nokkel, { antall })} />
              </td>
              <td>
                <EnhetFelt verdi={l.enhet} onEndre={(enhet) => onEndre(l.nokkel, { enhet })} />
              </td>
              <td>
                <BeloepInput
                  value={l.prisPerEnhet}
                  placeholder="0,00"
                  onChange={(prisPerEnhet) => onEndre(l.nokkel, { prisPerEnhet })}
                />
              </td>
              <td>
                <RabattFelt verdi={l.rabattProsent} onEndre={(rabattProsent) => onEndre(l.nokkel, { rabattProsent })} />
              </td>
              <td>
                <select
                  className="input"
                  aria-label="MVA"
                  value={reverseCharge ? '0' : l.mvaSats}
                  disabled={reverseCharge}
                  title={reverseCharge ? 'MVA tvinges til 0 % ved omvendt avgiftsplikt (bygg)' : undefined}
                  onChange={(e) => onEndre(l.nokkel, { mvaSats: e.target.value })}
                >
                  {SATSER.map((s) => (
                    <option key={s} value={s}>
                      {mvaSatsTekst(s)}
                    </option>
                  ))}
                  {/* A rate stored by an older version keeps showing as itself. */}
                  {!reverseCharge && !SATSER.includes(l.mvaSats) && (
                    <option value={l.mvaSats}>{mvaSatsTekst(l.mvaSats)}</option>
                  )}
                </select>
              </td>
              <td className="tall" data-testid="linjesum">
                {formater.kroner(linjesum(l.nokkel))}
              </td>
              <td>
                <FjernLinjeKnapp disabled={linjer.length <= 1} onFjern={() => onFjern(l.nokkel)} />
              </td>
            </tr>
          ))}
        </tbody>
      </table>
    </div>
  );
}
