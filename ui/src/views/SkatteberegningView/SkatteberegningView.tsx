import { ArrowRight, Calculator, Calendar } from 'lucide-react';
import { useState } from 'react';
import { skatteberegning, type Skatteestimat } from '../../data/skatteberegning';
import { formater } from '../../widgets/formater';
import { erPaabegynt, normaliserInputTall } from '../../widgets/normaliserTall';
import { AarFelt, useAarFelt } from '../../widgets/AarFelt';
import { skatteetaten } from '../SkattemeldingView/lenker';
import './skatteberegning.css';
import { useSisteSvar } from '../../widgets/useSisteSvar';

/** The owner's typed income as a decimal text; undefined for an empty field, null for no number. */
export function lesInntekt(tekst: string): string | undefined | null {
  if (tekst === '') return undefined;
  const normalisert = normaliserInputTall(tekst.replace(/\s/g, ''));
  if (normalisert === null) return null;
  if (normalisert === '') return '0';
  return erPaabegynt(normalisert) ? null : normalisert;
}

const prosent = (d: string) => formater.tall(d, 1);

function Tallkort({ tittel, verdi, tekst, klasse }: { tittel: string; verdi: string; tekst: string; klasse: string }) {
  return (
    <div className={`card sb-tallkort ${klasse}`}>
      <div className="sb-dempet">{tittel}</div>
      <div className="sb-verdi">{verdi}</div>
      <div className="sb-dempet">{tekst}</div>
    </div>
  );
}

/** How much income tax and social security the year's result, or a typed income, comes to. */
export default function SkatteberegningView() {
  const aarFelt = useAarFelt();
  const { aar } = aarFelt;
  const [inntektTekst, settInntektTekst] = useState('');
  const [estimat, settEstimat] = useState<Skatteestimat | null>(null);
  const [feil, settFeil] = useState<string | null>(null);
  const inntekt = lesInntekt(inntektTekst);

  // Text that is no number keeps the last estimate on screen.
  useSisteSvar(aar === null || inntekt === null ? null : () => skatteberegning.estimat(aar, inntekt), [aar, inntekt], {
    svar: (e) => {
      settEstimat(e);
      settFeil(null);
    },
    feil: settFeil,
  });

  const melding = feil ?? aarFelt.feil;
  if (melding && !estimat)
    return (
      <section className="visning sb-visning">
        <div className="card" role="alert">
          Feil: {melding}
        </div>
      </section>
    );
  if (!estimat) return <section className="visning sb-visning">Laster...</section>;

  const e = estimat;
  const igjenProsent = (100 - Number(e.effektivSats)).toString();
  return (
    <section className="visning sb-visning">
      <header>
        <h1 className="visning-tittel">
          <Calculator size={24} aria-hidden="true" /> Skatteberegning
        </h1>
        <p className="sb-dempet">Estimat på hvor mye du må betale i skatt og trygdeavgift som ENK</p>
      </header>

      <div className="card sb-valg">
        <div>
          <label className="sb-felt">
            <span>Inntektsår</span>
            <AarFelt felt={aarFelt} />
          </label>
          <p>
            Årets resultat fra regnskapet: <b>{formater.kroner(e.aarsresultat)}</b>
          </p>
          <p>
            Skattesatser: {e.satsAar}
            {e.satsAar !== aar && ' (nyeste tilgjengelige)'}
          </p>
        </div>
        <div>
          <label className="sb-felt">
            <span>Eller: Skriv inn forventet næringsinntekt selv</span>
            <input
              className="input"
              placeholder="F.eks. 500000"
              value={inntektTekst}
              onChange={(ev) => settInntektTekst(ev.target.value)}
            />
          </label>
          <p className="sb-dempet">{inntektTekst ? 'Bruker tilpasset inntekt' : 'Bruker årets resultat'}</p>
        </div>
      </div>

      <div className="sb-tallkortene">
        <Tallkort
          tittel="Næringsinntekt"
          verdi={formater.kroner(e.naeringsinntekt)}
          tekst="Årets overskudd"
          klasse=""
        />
        <Tallkort
          tittel="Total skatt"
          verdi={formater.kroner(e.totalSkatt)}
          tekst={`${prosent(e.effektivSats)}% effektiv sats`}
          klasse="sb-roed"
        />
        <Tallkort
          tittel="Igjen etter skatt"
          verdi={formater.kroner(e.nettoEtterSkatt)}
          tekst={`= ${prosent(igjenProsent)}% av næringsinntekt`}
          klasse="sb-groenn"
        />
      </div>

      <div className="card">
        <h2>Detaljert oppsplitting</h2>
        <table className="sb-tabell">
          <tbody>
            <tr>
              <td>Næringsinntekt</td>
              <td className="sb-sum">{formater.kroner(e.naeringsinntekt)}</td>
            </tr>
            <tr className="sb-liten">
              <td>− Personfradrag</td>
              <td>−{formater.kroner(e.detaljer.personfradragBrukt)}</td>
            </tr>
            <tr className="sb-strek">
              <td className="sb-sum">Skattegrunnlag</td>
              <td className="sb-sum">{formater.kroner(e.detaljer.inntektEtterFradrag)}</td>
            </tr>
            <tr>
              <td colSpan={2}>Skattetyper:</td>
            </tr>
            <tr>
              <td>
                Personskatt (22%)
                <small>22% av {formater.kroner(e.detaljer.inntektEtterFradrag)}</small>
              </td>
              <td>{formater.kroner(e.personskatt)}</td>
            </tr>
            <tr>
              <td>
                Trygdeavgift ({formater.tall(Number(e.detaljer.trygdeavgiftSats) * 100, 1)}%)
                <small>
                  Selvstendig næringsdrivende, på inntekt over {formater.kroner(e.detaljer.trygdeavgiftNedreGrense)}
                </small>
              </td>
              <td>{formater.kroner(e.trygdeavgift)}</td>
            </tr>
            <tr>
              <td>
                Trinnskatt
                <small>Stigende sats — se under</small>
              </td>
              <td>{formater.kroner(e.trinnskatt)}</td>
            </tr>
            <tr className="sb-totalt">
              <td>Total skatt</td>
              <td>{formater.kroner(e.totalSkatt)}</td>
            </tr>
          </tbody>
        </table>
      </div>

      {e.detaljer.trinnskattLinjer.length > 0 && (
        <div className="card">
          <h2>Trinnskatt — detaljer</h2>
          <table className="sb-tabell">
            <thead>
              <tr>
                <th>Trinn</th>
                <th>Fra</th>
                <th>Til</th>
                <th>Sats</th>
                <th>Skatt</th>
              </tr>
            </thead>
            <tbody>
              {e.detaljer.trinnskattLinjer.map((l) => (
                <tr key={l.trinn}>
                  <td>{l.trinn}</td>
                  <td>{formater.kroner(l.fra)}</td>
                  <td>{formater.kroner(l.til)}</td>
                  <td>{formater.tall(Number(l.sats) * 100, 1)}%</td>
                  <td>{formater.kroner(l.beloep)}</td>
                </tr>
              ))}
            </tbody>
          </table>
        </div>
      )}

      <div className="card">
        <h2>
          <Calendar size={18} aria-hidden="true" /> Forskuddsskatt-frister
        </h2>
        <p>For å unngå rentetillegg bør du sette av skatten gjennom året og betale i 4 like deler:</p>
        <div className="sb-frister">
          {e.forskuddsfrister.map((f) => (
            <div key={f} className="sb-frist">
              <div>{f}</div>
              <b>{formater.kroner(e.forskuddPerKvartal)}</b>
            </div>
          ))}
        </div>
        <p className="sb-tips">
          <ArrowRight size={14} aria-hidden="true" /> Tips: opprett en egen "skattekonto" og overfør{' '}
          {formater.kroner(e.forskuddPerKvartal)} dit hver gang. Da blir det aldri smertefullt å betale skatten.
        </p>
      </div>

      <div className="card sb-notis">
        <h2>Dette er kun et estimat</h2>
        <p>
          Faktisk skatt påvirkes av andre inntekter, fradrag (renter, fagforeningskontingent osv.), formue, gjeld,
          sivilstand og mer. Bruk{' '}
          <a href={skatteetaten('/skattekalkulator')} target="_blank" rel="noreferrer">
            Skatteetatens egen skattekalkulator
          </a>{' '}
          eller spør regnskapsfører for nøyaktige tall.
        </p>
      </div>
    </section>
  );
}
