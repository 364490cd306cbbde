import { ChartPie } from 'lucide-react';
import { useState } from 'react';
import { AarFelt, useAarFelt } from '../../widgets/AarFelt';
import { IbAvvikVarsel } from '../../widgets/IbAvvikVarsel';
import { BalanseTab } from './BalanseTab';
import { EksportKnapper } from './EksportKnapper';
import { HovedbokTab } from './HovedbokTab';
import { ResultatTab } from './ResultatTab';
import { SaldobalanseTab } from './SaldobalanseTab';
import { LastingStatus } from './useRapport';
import './rapporter.css';

const FANER = [
  { id: 'resultat', tittel: 'Resultatregnskap', Innhold: ResultatTab },
  { id: 'balanse', tittel: 'Balanse', Innhold: BalanseTab },
  { id: 'hovedbok', tittel: 'Hovedbok', Innhold: HovedbokTab },
  { id: 'saldobalanse', tittel: 'Saldobalanse', Innhold: SaldobalanseTab },
] as const;

type FaneId = (typeof FANER)[number]['id'];

/** The four statements of one accounting year, and the workbook of all of them. */
export default function RapporterView() {
  const [fane, settFane] = useState<FaneId>('resultat');
  // Only a whole number typed in the field is sent; anything else keeps the last year shown.
  const aarFelt = useAarFelt();
  const { aar } = aarFelt;

  const { Innhold } = FANER.find((f) => f.id === fane)!;
  return (
    <section className="visning rapport-visning">
      <header className="rapport-hode">
        <h1 className="visning-tittel">
          <ChartPie size={24} aria-hidden="true" /> Rapporter
        </h1>
        <div className="rapport-verktoy">
          <div role="tablist" className="rapport-faner">
            {FANER.map((f) => (
              <button
                key={f.id}
                type="button"
                role="tab"
                aria-selected={f.id === fane}
                className={f.id === fane ? 'rapport-fane rapport-fane--aktiv' : 'rapport-fane'}
                onClick={() => settFane(f.id)}
              >
                {f.tittel}
              </button>
            ))}
          </div>
          <label className="rapport-aar">
            <span>Regnskapsår:</span>
            <AarFelt felt={aarFelt} />
          </label>
          {aar !== null && <EksportKnapper aar={aar} />}
        </div>
      </header>
      {aar !== null && <IbAvvikVarsel aar={aar} />}
      {aarFelt.feil ? <LastingStatus lasting={{ status: 'feil', melding: aarFelt.feil }} /> : <Innhold aar={aar} />}
    </section>
  );
}
