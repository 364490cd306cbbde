import type { UfakturerteTimer } from '../../data/fakturaRedigering';
import type { Prosjekt } from '../../data/prosjektDb';
import { formater } from '../../widgets/formater';

interface Props {
  prosjekter: Prosjekt[];
  prosjektId: number | null;
  onVelg: (prosjektId: number | null) => void;
  ufakturerte: UfakturerteTimer | null;
  antallImportert: number | null;
  onImporter: () => void;
}

/** The project drop-down and, under it, the offer to bring the project's unbilled hours in as lines. */
export function ProsjektValg({ prosjekter, prosjektId, onVelg, ufakturerte, antallImportert, onImporter }: Props) {
  return (
    <div className="faktura-prosjekt">
      <label className="felt">
        <span>
          Prosjekt <span className="felt-hint">(valgfri — for DG per jobb)</span>
        </span>
        <select
          className="input"
          value={prosjektId === null ? '' : String(prosjektId)}
          onChange={(e) => onVelg(e.target.value === '' ? null : Number(e.target.value))}
        >
          <option value="">(ingen)</option>
          {prosjekter.map((p) => (
            <option key={p.id} value={p.id}>
              {p.navn}
            </option>
          ))}
        </select>
      </label>
      {antallImportert !== null ? (
        <p className="faktura-importert">{`✓ ${formater.antallAv(antallImportert, 'time', 'timer')} importert — markeres som fakturert når du lagrer.`}</p>
      ) : (
        ufakturerte &&
        ufakturerte.ider.length > 0 && (
          <div className="faktura-timeboks" data-testid="timeboks">
            <div>
              <strong>{ufakturerte.antallTekst}</strong>
              <div className="felt-hint">{ufakturerte.totalTekst}</div>
            </div>
            <button type="button" className="btn-secondary" onClick={onImporter}>
              Importer timer
            </button>
          </div>
        )
      )}
    </div>
  );
}
