import { AlertCircle, Clock } from 'lucide-react';
import type { FakturaRad } from '../../data/fakturaListe';
import { formater } from '../../widgets/formater';
import { DatoFlis, ListeKort, Merkelapp } from '../../widgets/Kort';
import { statusfarge } from './statusfarge';

/** One invoice in the list: date tile, customer, status and due pill, number and due date, total. */
export function FakturaRadKort({ rad, onKlikk }: { rad: FakturaRad; onKlikk: () => void }) {
  const { faktura, forfallsmerke } = rad;
  return (
    <ListeKort onClick={onKlikk}>
      <div className="faktura-rad" data-testid="faktura-rad">
        <DatoFlis dato={faktura.fakturadato} farge={rad.flisfarge} />
        <div className="faktura-rad-midt">
          <div className="faktura-rad-tittel">
            <span className="faktura-kunde">{rad.kundenavn}</span>
            <Merkelapp tekst={rad.statusTekst} farge={statusfarge(faktura.status)} />
            {forfallsmerke && (
              <Merkelapp
                ikon={rad.forfalt ? <AlertCircle size={12} aria-hidden /> : <Clock size={12} aria-hidden />}
                tekst={forfallsmerke.tekst}
                farge={forfallsmerke.farge}
              />
            )}
          </div>
          <div className="dempet liten">
            <span className="faktura-nummer">{faktura.nummer}</span> · Forfall {formater.datoKort(faktura.forfallsdato)}
          </div>
        </div>
        <span className="faktura-beloep">{formater.kroner(rad.totalsum)}</span>
      </div>
    </ListeKort>
  );
}
