import { X } from 'lucide-react';
import { useState } from 'react';
import { valutakurs, type Valutakurs } from '../../data/kvitteringer';
import type { Desimal } from '../../data/verdier';
import { formater } from '../../widgets/formater';
import { feiltekst } from '../../data/feiltekst';

export interface Valutafunn {
  kode: string;
  beloep: Desimal;
}

interface Props {
  valuta: Valutafunn;
  dato: string;
  onBruk: (nokBeloep: Desimal) => void;
  onLukk: () => void;
}

/** A receipt in a foreign currency: the central bank's rate as a reference, never the bank's own charge. */
export function ValutaBanner({ valuta, dato, onBruk, onLukk }: Props) {
  const [kurs, settKurs] = useState<Valutakurs | null>(null);
  const [henter, settHenter] = useState(false);
  const [feil, settFeil] = useState<string | null>(null);

  async function hent() {
    settHenter(true);
    settFeil(null);
    try {
      settKurs(await valutakurs.hent(valuta.kode, dato, valuta.beloep));
    } catch (e) {
      settFeil(feiltekst(e));
    } finally {
      settHenter(false);
    }
  }

  return (
    <div className="valutabanner" role="status">
      <div className="valutabanner-hode">
        <span>
          Utenlandsk valuta detektert:{' '}
          <strong>
            {formater.tall(valuta.beloep, 2)} {valuta.kode}
          </strong>
        </span>
        <button
          type="button"
          className="ikonknapp"
          title="Lukk valuta-banner"
          aria-label="Lukk valuta-banner"
          onClick={onLukk}
        >
          <X size={14} aria-hidden />
        </button>
      </div>
      <p className="liten">
        {'💡 '}
        <strong>Bruk det banken faktisk trakk i NOK</strong> for korrekt bankavstemming. Visa/Mastercard tar typisk 1–3%
        i valuta-påslag, så det vil ofte være litt høyere enn Norges Bank-kursen.
      </p>
      {kurs ? (
        <div className="valutabanner-kurs">
          <span>
            1 {kurs.valuta} = {formater.tall(kurs.kurs, 4)} NOK{' '}
            <span className="dempet">(NB {formater.datoEllerStrek(kurs.kursDato)})</span>
          </span>
          {kurs.nokBeloep && (
            <span>
              NB-referanse: <strong>{formater.kroner(kurs.nokBeloep)}</strong>{' '}
              <button
                type="button"
                className="btn-secondary"
                title="Bruker NB-kursen som utgangspunkt — juster manuelt mot bank-trekket"
                onClick={() => kurs.nokBeloep && onBruk(kurs.nokBeloep)}
              >
                Bruk dette
              </button>
            </span>
          )}
        </div>
      ) : (
        <button type="button" className="btn-secondary" disabled={henter} onClick={hent}>
          {henter ? 'Henter kurs...' : 'Vis Norges Bank-kurs som referanse'}
        </button>
      )}
      {feil && <div className="feilboks">{`⚠️ ${feil}`}</div>}
    </div>
  );
}
