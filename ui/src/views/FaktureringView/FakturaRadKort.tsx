import { AlertCircle, Clock } from 'lucide-react';
import type { FakturaRad } from '../../data/fakturaListe';
import { formater } from '../../widgets/formater';
import { DatoFlis, ListeKort, Merkelapp } from '../../widgets/Kort';
import { Skadet } from '../../widgets/Skadet';
import { radfarge } from './statusfarge';

/** One invoice in the list: date tile, customer, status and due pill, number and due date, total. */
export function FakturaRadKort({ rad, onKlikk }: { rad: FakturaRad; onKlikk: () => void }) {
  const { faktura, forfallsmerke } = rad;
  return (
    <ListeKort onClick={onKlikk}>
      <div className="fakturering-rad" data-testid="fakturering-rad">
        <DatoFlis dato={faktura.fakturadato} farge={rad.flisfarge} />
        <div className="fakturering-rad-midt">
          <div className="fakturering-rad-tittel">
            <span className="fakturering-kunde">{rad.kundenavn}</span>
            <Merkelapp tekst={rad.statusTekst} farge={radfarge(rad)} />
            {forfallsmerke && (
              <Merkelapp
                ikon={rad.forfalt ? <AlertCircle size={12} aria-hidden /> : <Clock size={12} aria-hidden />}
                tekst={forfallsmerke.tekst}
                farge={forfallsmerke.farge}
              />
            )}
          </div>
          <div className="dempet liten">
            <span className="fakturering-nummer">{faktura.nummer}</span>
            {rad.kreditnotaOriginal === null && <> · Forfall {formater.datoKort(faktura.forfallsdato)}</>}
          </div>
          <Skadet skade={rad.skade} />
        </div>
        <span className="fakturering-beloep">{formater.kroner(rad.totalsum)}</span>
      </div>
    </ListeKort>
  );
}
