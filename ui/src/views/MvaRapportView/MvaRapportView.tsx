import { Percent } from 'lucide-react';
import { useEffect, useState } from 'react';
import { mva, type MvaRapport, type Termin } from '../../data/mva';
import { formater } from '../../widgets/formater';
import { AarFelt, useAarFelt } from '../../widgets/AarFelt';
import { MvaEksportKort, MvaVeiledning } from './MvaEksportKort';
import { MvaAvstemmingKort } from './MvaAvstemmingKort';
import { MvaTall } from './MvaTall';
import './mvaRapport.css';
import { feiltekst } from '../../data/feiltekst';

/** The VAT report of one two-month term, and the export of its VAT return. */
export default function MvaRapportView() {
  const aarFelt = useAarFelt();
  const { aar } = aarFelt;
  const [terminIndeks, settTerminIndeks] = useState(0);
  const [terminer, settTerminer] = useState<Termin[]>([]);
  const [rapport, settRapport] = useState<MvaRapport | null>(null);
  // "Laster..." stands only before the first answer, so typing a year keeps the field.
  const [lastet, settLastet] = useState(false);
  const [feil, settFeil] = useState<string | null>(null);

  useEffect(() => {
    if (aar === null) return;
    // A reply to an earlier choice of year or term is dropped when a later one is under way.
    // A year the core refuses leaves no terms and no figures, only its message.
    let gjeldende = true;
    settFeil(null);
    (async () => {
      let nyeTerminer: Termin[] = [];
      try {
        nyeTerminer = await mva.terminer(aar);
        if (gjeldende) settTerminer(nyeTerminer);
        const nyRapport = await mva.rapport(aar, terminIndeks + 1);
        if (gjeldende) settRapport(nyRapport);
      } catch (e) {
        if (gjeldende) {
          settTerminer(nyeTerminer);
          settRapport(null);
          settFeil(feiltekst(e));
        }
      } finally {
        if (gjeldende) settLastet(true);
      }
    })();
    return () => {
      gjeldende = false;
    };
  }, [aar, terminIndeks]);

  const melding = feil ?? aarFelt.feil;
  if (!lastet && !melding) return <section className="visning mva-visning">Laster...</section>;

  const termin = terminer[terminIndeks];
  return (
    <section className="visning mva-visning">
      <header className="mva-hode">
        <h1 className="visning-tittel">
          <Percent size={24} aria-hidden="true" /> MVA-melding
        </h1>
        <p className="mva-undertittel">Oversikt over utgående og inngående MVA for terminen</p>
      </header>

      <div className="card mva-kort">
        <div className="mva-valg">
          <label>
            <span>År</span>
            <AarFelt felt={aarFelt} />
          </label>
          <label>
            <span>Termin (2-måneders periode)</span>
            <select className="input" value={terminIndeks} onChange={(e) => settTerminIndeks(Number(e.target.value))}>
              {terminer.map((t, i) => (
                <option key={t.termin} value={i}>
                  {t.navn}
                </option>
              ))}
            </select>
          </label>
        </div>
        {termin && (
          <p className="mva-periode">
            Periode: {formater.datoKort(termin.fra)} – {formater.datoKort(termin.til)} · Frist: <b>{termin.frist}</b>
          </p>
        )}
      </div>

      {melding ? (
        <div role="alert" className="card mva-melding mva-melding--feil">
          Kunne ikke laste MVA-tallene: {melding}
        </div>
      ) : (
        rapport && (
          <>
            <MvaTall rapport={rapport} />
            <MvaAvstemmingKort avstemming={rapport.avstemming} />
          </>
        )
      )}

      {aar !== null && <MvaEksportKort aar={aar} termin={terminIndeks + 1} />}
      <MvaVeiledning />
    </section>
  );
}
