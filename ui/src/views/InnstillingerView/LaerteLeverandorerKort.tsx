import { Trash2 } from 'lucide-react';
import { useCallback, useEffect, useState } from 'react';
import { laerteLeverandorer, type LaertLeverandor } from '../../data/laerteLeverandorer';
import { kontoDb, type Konto } from '../../data/kontoDb';
import { formater } from '../../widgets/formater';
import { feiltekst } from '../../data/feiltekst';

/** The vendor-to-account pairs the receipt reader has learned, one forgotten at a time or all. */
export function LaerteLeverandorerKort() {
  const [liste, settListe] = useState<LaertLeverandor[]>([]);
  const [kontoer, settKontoer] = useState<Konto[]>([]);
  const [sikker, settSikker] = useState(false);
  const [feil, settFeil] = useState<string | null>(null);

  const last = useCallback(() => {
    Promise.all([laerteLeverandorer.alle(), kontoDb.alle()]).then(
      ([l, k]) => {
        settListe(l);
        settKontoer(k);
      },
      (e) => settFeil(feiltekst(e)),
    );
  }, []);
  useEffect(last, [last]);

  async function utfor(arbeid: Promise<unknown>) {
    settFeil(null);
    try {
      await arbeid;
    } catch (e) {
      settFeil(feiltekst(e));
    }
    settSikker(false);
    last();
  }

  const kontonavn = (id: number) => {
    const k = kontoer.find((x) => x.id === id);
    return k ? `${k.nummer} ${k.navn}` : `Konto-id ${id} (slettet?)`;
  };

  return (
    <div className="card innstillinger-kort" data-kort="laerte-leverandorer">
      <div className="innstillinger-korthode">
        <h3>{`Lærte leverandører (${formater.antallAv(liste.length, 'leverandør', 'leverandører')})`}</h3>
        {liste.length > 0 &&
          (sikker ? (
            <span className="innstillinger-knapperad">
              <span>Sikker?</span>
              <button
                type="button"
                className="lenkeknapp lenkeknapp--fare"
                onClick={() => utfor(laerteLeverandorer.glemAlle())}
              >
                Ja, slett alle
              </button>
              <button type="button" className="lenkeknapp" onClick={() => settSikker(false)}>
                Avbryt
              </button>
            </span>
          ) : (
            <button type="button" className="lenkeknapp" onClick={() => settSikker(true)}>
              Nullstill alle
            </button>
          ))}
      </div>
      <p className="dempet">
        Når du bekrefter et bilag i bokføringen, husker systemet hvilken konto du valgte for leverandøren. Neste gang
        samme leverandør dukker opp i en kvittering, foreslås automatisk samme konto. Hvis OCR har lært feil, kan du
        slette koblingen her.
      </p>
      {liste.length === 0 ? (
        <p className="dempet">Ingen lærte leverandører enda. Bokfør noen kvitteringer, så fyller listen seg.</p>
      ) : (
        <table className="innstillinger-tabell">
          <thead>
            <tr>
              <th>Leverandør</th>
              <th>Foreslår konto</th>
              <th>Brukt</th>
              <th aria-label="Slett" />
            </tr>
          </thead>
          <tbody>
            {liste.map((l) => (
              <tr key={l.nokkel}>
                <td>{l.leverandor}</td>
                <td>{kontonavn(l.kontoId)}</td>
                <td>{`${l.antallGanger}× (${formater.datoEllerStrek(l.sistBrukt)})`}</td>
                <td>
                  <button
                    type="button"
                    className="ikonknapp"
                    title="Slett denne læringen"
                    aria-label="Slett denne læringen"
                    onClick={() => utfor(laerteLeverandorer.glem(l.nokkel))}
                  >
                    <Trash2 size={14} aria-hidden />
                  </button>
                </td>
              </tr>
            ))}
          </tbody>
        </table>
      )}
      {feil && <p className="innstillinger-feiltekst" role="alert">{`Feil: ${feil}`}</p>}
    </div>
  );
}
