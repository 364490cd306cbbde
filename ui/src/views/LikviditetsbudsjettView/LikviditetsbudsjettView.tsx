import { TrendingUp } from 'lucide-react';
import { useState } from 'react';
import { likviditet, type Likviditetsprognose } from '../../data/likviditet';
import { formater } from '../../widgets/formater';
import '../RapporterView/rapporter.css';
import './likviditet.css';
import { useSisteSvar } from '../../widgets/useSisteSvar';

const HORISONTER = [3, 6, 12] as const;
type Horisont = (typeof HORISONTER)[number];

const erNull = (d: string) => /^-?0(\.0+)?$/.test(d);
const erNegativ = (d: string) => d.startsWith('-');
const uten = (d: string) => d.replace(/^-/, '');

/** The bank balance month by month over the next 3, 6 or 12 months. It only reads. */
export default function LikviditetsbudsjettView() {
  const [maaneder, settMaaneder] = useState<Horisont>(6);
  const [prognose, settPrognose] = useState<Likviditetsprognose | null>(null);
  const [feil, settFeil] = useState<string | null>(null);

  useSisteSvar(
    () => {
      settPrognose(null);
      settFeil(null);
      return likviditet.prognose(maaneder);
    },
    [maaneder],
    { svar: settPrognose, feil: settFeil },
  );

  return (
    <section className="visning rapport-visning likviditet-visning">
      <header className="rapport-hode">
        <h1 className="visning-tittel">
          <TrendingUp size={24} aria-hidden="true" /> Likviditetsbudsjett
        </h1>
        <div className="rapport-verktoy">
          <p className="rapport-dempet likviditet-undertittel">Forventet kontantstrøm de neste {maaneder} månedene</p>
          <select
            className="input likviditet-horisont"
            aria-label="Horisont"
            value={maaneder}
            onChange={(e) => settMaaneder(Number(e.target.value) as Horisont)}
          >
            {HORISONTER.map((h) => (
              <option key={h} value={h}>
                {h} måneder
              </option>
            ))}
          </select>
        </div>
      </header>
      {feil ? (
        <div role="alert" className="card rapport-kort rapport-feil">
          Feil: {feil}
        </div>
      ) : !prognose ? (
        <div className="card rapport-kort">Laster...</div>
      ) : (
        <Prognose p={prognose} maaneder={maaneder} />
      )}
      <p className="rapport-dempet">
        Prognosen tar utgangspunkt i dagens bankbalanse, ubetalte fakturaer (forfallsdato) og aktive faste kostnader.
        Det tar ikke hensyn til skattetrekk, MVA-oppgjør eller engangsutgifter du ikke har registrert.
      </p>
    </section>
  );
}

function Tall({ tittel, verdi, klasse }: { tittel: string; verdi: string; klasse?: string }) {
  return (
    <div className="card likviditet-tall">
      <div className="rapport-dempet">{tittel}</div>
      <div className={`likviditet-verdi ${klasse ?? ''}`}>{verdi}</div>
    </div>
  );
}

function Prognose({ p, maaneder }: { p: Likviditetsprognose; maaneder: number }) {
  return (
    <>
      {p.negativ && (
        <div role="alert" className="card rapport-kort rapport-feil">
          <b>Advarsel: negativ likviditet i prognosen.</b> Vurder å forskyve utgifter, sende fakturaer raskere, eller ha
          en buffer på konto.
        </div>
      )}
      <div className="likviditet-tallrad">
        <Tall tittel="Nåværende saldo" verdi={formater.kroner(p.startsaldo)} />
        <Tall tittel="Forventet inn" verdi={`+${formater.kroner(p.totalInn)}`} klasse="rapport-groenn" />
        <Tall tittel="Forventet ut" verdi={`−${formater.kroner(p.totalUt)}`} klasse="rapport-roed" />
        <Tall
          tittel={`Prognose etter ${maaneder} mnd`}
          verdi={formater.kroner(p.sluttprognose)}
          klasse={erNegativ(p.sluttprognose) ? 'rapport-roed' : 'likviditet-blaa'}
        />
      </div>
      <div className="card rapport-kort">
        <h2 className="rapport-tittel">Per måned</h2>
        <table className="rapport-tabell" aria-label="Per måned">
          <thead>
            <tr>
              <th>Måned</th>
              <th className="rapport-tall">Inn</th>
              <th className="rapport-tall">Ut</th>
              <th className="rapport-tall">Netto</th>
              <th className="rapport-tall">Prognose saldo</th>
            </tr>
          </thead>
          <tbody>
            {p.maaneder.map((m) => (
              <tr key={`${m.aar}-${m.mnd}`}>
                <td>{m.navn}</td>
                <td className="rapport-tall">{erNull(m.inn) ? '—' : `+${formater.kroner(m.inn)}`}</td>
                <td className="rapport-tall">{erNull(m.ut) ? '—' : `−${formater.kroner(m.ut)}`}</td>
                <td className={`rapport-tall ${erNegativ(m.netto) ? 'rapport-roed' : 'likviditet-blaa'}`}>
                  {erNegativ(m.netto) ? formater.kroner(m.netto) : `+${formater.kroner(m.netto)}`}
                </td>
                <td className={`rapport-tall rapport-fet ${erNegativ(m.prognose) ? 'rapport-roed' : ''}`}>
                  {formater.kroner(m.prognose)}
                </td>
              </tr>
            ))}
          </tbody>
        </table>
      </div>
      <div className="card rapport-kort">
        <h2 className="rapport-tittel">Forventede transaksjoner ({p.poster.length})</h2>
        {p.poster.length === 0 ? (
          <div className="tom-liste">
            Ingen forventede transaksjoner. Send fakturaer eller registrer faste kostnader for å bygge en prognose.
          </div>
        ) : (
          <table className="rapport-tabell" aria-label="Forventede transaksjoner">
            <thead>
              <tr>
                <th>Dato</th>
                <th>Beskrivelse</th>
                <th>Kategori</th>
                <th className="rapport-tall">Beløp</th>
              </tr>
            </thead>
            <tbody>
              {p.poster.map((t, i) => (
                <tr key={i}>
                  <td>{formater.datoKort(t.dato)}</td>
                  <td>{t.beskrivelse}</td>
                  <td>
                    <span
                      className={
                        t.type === 'inn'
                          ? 'likviditet-pille likviditet-pille--inn'
                          : 'likviditet-pille likviditet-pille--ut'
                      }
                    >
                      {t.kategori}
                    </span>
                  </td>
                  <td className={`rapport-tall ${t.type === 'inn' ? 'rapport-groenn' : 'rapport-roed'}`}>
                    {t.type === 'inn' ? '+' : '−'}
                    {formater.kroner(uten(t.beloep))}
                  </td>
                </tr>
              ))}
            </tbody>
          </table>
        )}
      </div>
    </>
  );
}
