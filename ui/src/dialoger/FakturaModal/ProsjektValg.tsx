import type { UfakturerteTimer } from '../../data/fakturaRedigering';
import type { Prosjekt } from '../../data/prosjektDb';
import { formater } from '../../widgets/formater';
import { IdValg } from '../IdValg';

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
          Prosjekt <span className="felt-hint">(valgfri — for dekningsgrad per jobb)</span>
        </span>
        <IdValg valg={prosjekter} verdi={prosjektId} tomTekst="(ingen)" onVelg={onVelg} />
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
