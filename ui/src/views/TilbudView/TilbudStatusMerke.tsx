import type { TilbudRad } from '../../data/tilbudListe';
import { Merkelapp } from '../../widgets/Kort';
import { tilbudsfarge } from './tilbudStatus';

export function TilbudStatusMerke({ rad }: { rad: TilbudRad }) {
  const { status } = rad.tilbud;
  return (
    <span className={`tilbud-status tilbud-status--${status}`} data-testid="tilbud-status">
      <Merkelapp tekst={rad.statusTekst} farge={tilbudsfarge(status)} />
    </span>
  );
}
