import { useState } from 'react';
import { AARSSKIFTE_ORD, innstillinger, type Aarsskifte } from '../../data/innstillinger';
import { saldoberegner } from '../../data/saldoberegner';
import { AarFelt, useAarFelt } from '../../widgets/AarFelt';
import { formater } from '../../widgets/formater';
import { Fremdriftslinje } from '../../widgets/Fremdriftslinje';
import { useJobb } from '../../widgets/useJobb';
import { useSisteSvar } from '../../widgets/useSisteSvar';

/** Carries one year's closing balances into the next year's opening balances, once per year. */
export function AarsskifteKort({ onFerdig }: { onFerdig: () => void }) {
  const aarFelt = useAarFelt();
  // The run is for the year the field shows, never for the last whole year kept while one is typed.
  const aar = aarFelt.aar !== null && aarFelt.aarTekst.trim() === String(aarFelt.aar) ? aarFelt.aar : null;
  const [laast, settLaast] = useState<number | null>(null);
  const [ord, settOrd] = useState('');
  const [resultat, settResultat] = useState<string | null>(null);
  const [feil, settFeil] = useState<string | null>(null);
  // The run goes on in the core when the owner leaves; the card opened again finds its outcome.
  const jobb = useJobb<Aarsskifte>('aarsskifte', (utfall) => {
    if (!utfall.ok) return settFeil(utfall.feil);
    const r = utfall.svar;
    settResultat(
      `${formater.antallAv(r.antall, 'balansekonto', 'balansekontoer')} fikk inngående saldo fra ${r.aar - 1}. Fjorårets resultat (${formater.kroner(r.resultatFort)}) ble ført til egenkapital (2050).`,
    );
    settOrd('');
    settLaast(r.aar);
    onFerdig();
  });
  const kjorer = jobb.kjorer;
  useSisteSvar(aar === null ? null : () => saldoberegner.harInngaaendeBalanse(aar), [aar], {
    svar: (har) => har && settLaast(aar),
  });

  const erLaast = aar !== null && laast === aar;
  const melding = feil ?? aarFelt.feil;

  function kjor() {
    if (aar === null || erLaast || ord !== AARSSKIFTE_ORD || kjorer) return;
    settFeil(null);
    void jobb.start(() => innstillinger.kjorAarsskifte(aar, ord));
  }

  return (
    <div className="card innstillinger-kort" data-kort="aarsskifte">
      <h3>Årsskifte — inngående balanse</h3>
      <p className="dempet">
        Bærer forrige års utgående balanse over som inngående saldo for balansekontoer (klasse 1–2), og fører fjorårets
        resultat til egenkapital (2050). Kjøres <strong>én gang</strong> ved hvert årsskifte.
      </p>
      <p className="dempet">
        Inngående saldo lagres <strong>per år</strong>, så tidligere års rapporter forblir uberørt.
      </p>
      {resultat ? (
        <p className="innstillinger-ok" role="status">
          {resultat}
        </p>
      ) : (
        <>
          <label className="innstillinger-aar">
            Sett inngående saldo for år:
            <AarFelt felt={aarFelt} />
            <span className="dempet">{`(hentes fra ${aar === null ? '…' : aar - 1})`}</span>
          </label>
          {erLaast ? (
            <p className="innstillinger-advarsel">{`Årsskiftet for ${aar} er allerede kjørt. Knappen er låst for å unngå utilsiktet re-kjøring.`}</p>
          ) : (
            <div className="innstillinger-bekreft">
              <label>
                {'Skriv '}
                <strong>{`«${AARSSKIFTE_ORD}»`}</strong>
                {' for å bekrefte:'}
                <input
                  className="input"
                  value={ord}
                  placeholder={AARSSKIFTE_ORD}
                  onChange={(e) => settOrd(e.target.value)}
                />
              </label>
              <button
                type="button"
                className="btn-primary"
                disabled={aar === null || ord !== AARSSKIFTE_ORD || kjorer}
                onClick={kjor}
              >
                {kjorer ? 'Kjører…' : 'Kjør årsskifte'}
              </button>
            </div>
          )}
          {jobb.stand && <Fremdriftslinje stand={jobb.stand} tekst="Kjører årsskiftet" />}
          {melding && <p className="innstillinger-feiltekst" role="alert">{`Feil: ${melding}`}</p>}
        </>
      )}
    </div>
  );
}
