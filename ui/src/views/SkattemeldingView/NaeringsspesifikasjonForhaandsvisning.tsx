import { Download, Lock } from 'lucide-react';
import type { Forhaandsvisning } from '../../data/skattemelding';
import { Dialogramme } from '../../dialoger/Dialogramme';
import { negert } from '../../widgets/desimal';
import { formater } from '../../widgets/formater';

const REGNSKAPSPLIKT: Record<string, string> = {
  ingenRegnskapsplikt: 'Ingen regnskapsplikt',
  fullRegnskapsplikt: 'Full regnskapsplikt (omsetning > 5 mill)',
  begrensetRegnskapsplikt: 'Begrenset regnskapsplikt (vanlig for små ENK)',
};

const differanse = (a: string, b: string) => (Number(a) - Number(b)).toString();

interface Props {
  data: Forhaandsvisning;
  aar: number;
  onLukk: () => void;
  onLastNed: () => void;
}

/** The figures the file carries, its findings, and the download while it has no errors. */
export function NaeringsspesifikasjonForhaandsvisning({ data, aar, onLukk, onLastNed }: Props) {
  const feil = data.valideringFeil.filter((f) => f.alvorlighet === 'feil');
  const advarsler = data.valideringFeil.filter((f) => f.alvorlighet === 'advarsel');
  const diff = differanse(data.sumBalanseverdiForEiendel, data.sumGjeldOgEgenkapital);
  return (
    <Dialogramme
      tittel={`Næringsspesifikasjon for ${aar}`}
      undertittel="Forhåndsvisning av tall som blir sendt til Skatteetaten"
      onLukk={onLukk}
      className="skm-dialog"
      ulagret={false}
    >
      {feil.length > 0 && (
        <div className="skm-boks skm-boks--feil">
          <strong>{feil.length} feil — kan ikke sendes inn</strong>
          <ul>
            {feil.map((f, i) => (
              <li key={i}>
                <code>{f.felt}:</code> {f.melding}
              </li>
            ))}
          </ul>
        </div>
      )}
      {advarsler.length > 0 && (
        <div className="skm-boks skm-boks--advarsel">
          <strong>{advarsler.length} advarsler — sjekk om dette stemmer</strong>
          <ul>
            {advarsler.map((f, i) => (
              <li key={i}>{f.melding}</li>
            ))}
          </ul>
        </div>
      )}
      {data.advarsler.length > 0 && (
        <div className="skm-boks skm-boks--info">
          <strong>Merknader fra bygg-prosessen</strong>
          <ul>
            {data.advarsler.map((a, i) => (
              <li key={i}>{a}</li>
            ))}
          </ul>
        </div>
      )}
      {feil.length === 0 && advarsler.length === 0 && data.advarsler.length === 0 && (
        <p className="skm-gyldig">Næringsspesifikasjonen er gyldig og klar til innsending</p>
      )}

      <section className="skm-seksjon" aria-label="Resultatregnskap">
        <h3>📊 Resultatregnskap</h3>
        <dl>
          <dt>Sum driftsinntekt</dt>
          <dd>{formater.kroner(data.sumDriftsinntekt)}</dd>
          <dt>Sum driftskostnad</dt>
          <dd className="skm-kostnad">{formater.kroner(negert(data.sumDriftskostnad))}</dd>
          <dt className="skm-sum">Årsresultat</dt>
          <dd className="skm-sum">{formater.kroner(data.aarsresultat)}</dd>
        </dl>
      </section>
      <section className="skm-seksjon" aria-label="Balanse">
        <h3>🏦 Balanse per 31.12</h3>
        <dl>
          <dt>Sum eiendeler</dt>
          <dd>{formater.kroner(data.sumBalanseverdiForEiendel)}</dd>
          <dt>Sum egenkapital + gjeld</dt>
          <dd>{formater.kroner(data.sumGjeldOgEgenkapital)}</dd>
        </dl>
        {Math.abs(Number(diff)) > 1 && <p className="skm-differanse">⚠ Differanse: {formater.kroner(diff)}</p>}
      </section>
      {data.eiendeler.length > 0 && (
        <section className="skm-seksjon" aria-label="Eiendeler med avskrivning">
          <h3>📦 Eiendeler med avskrivning</h3>
          <p>{formater.antallAv(data.eiendeler.length, 'eiendel', 'eiendeler')} inkludert med lineær avskrivning</p>
          <ul>
            {data.eiendeler.map((e) => (
              <li key={e.id}>
                {e.beskrivelse} <small>(kjøpt {formater.datoKort(e.anskaffelsesdato)})</small>
                <span>
                  Bokført: <b>{formater.kroner(e.bokfoertVerdi)}</b>
                </span>
              </li>
            ))}
          </ul>
        </section>
      )}
      <section className="skm-seksjon" aria-label="Virksomhetsinfo">
        <h3>🏢 Virksomhetsinfo</h3>
        <dl>
          <dt>Virksomhetstype:</dt>
          <dd>{data.virksomhetstype}</dd>
          <dt>Regnskapsplikt:</dt>
          <dd>{REGNSKAPSPLIKT[data.regnskapspliktstype] ?? data.regnskapspliktstype}</dd>
          <dt>Periode:</dt>
          <dd>
            01.01.{aar}–31.12.{aar}
          </dd>
        </dl>
      </section>
      <section className="skm-seksjon" aria-label="XML-detaljer">
        <h3>📄 XML-detaljer</h3>
        <p>
          {data.versjon ? `Næringsspesifikasjon ${data.versjon.split(' ').pop()} (${aar})` : 'Ingen XML for dette året'}
        </p>
        {data.navnerom && (
          <p>
            Namespace: <code>{data.navnerom}</code>
          </p>
        )}
        <p>Filstørrelse: ~{formater.bytestorrelse(data.xmlTegn)}</p>
      </section>
      <footer className="skm-dialogfot">
        <button type="button" className="btn-secondary" onClick={onLukk}>
          Lukk
        </button>
        <button type="button" className="btn-primary" onClick={onLastNed} disabled={feil.length > 0 || !data.gyldig}>
          <Download size={16} aria-hidden="true" /> Last ned XML
        </button>
        <button type="button" className="btn-secondary" disabled>
          <Lock size={16} aria-hidden="true" /> Send direkte (kommer snart)
        </button>
      </footer>
    </Dialogramme>
  );
}
