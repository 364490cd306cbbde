import { Car, Check, ChevronDown, ChevronUp, ExternalLink, Home, Phone, Plus, Receipt, Utensils } from 'lucide-react';
import { useState, type ReactNode } from 'react';
import { fradrag, type Bruk, type Fradragsstatus } from '../../data/fradrag';
import { formater } from '../../widgets/formater';
import { AarFelt, useAarFelt } from '../../widgets/AarFelt';
import { skatteetaten } from '../SkattemeldingView/lenker';
import type { ByttSeksjonProps } from '../visningProps';
import { DiettModal } from './DiettModal';
import { ElektroniskKommunikasjonModal } from './ElektroniskKommunikasjonModal';
import { HjemmekontorModal } from './HjemmekontorModal';
import './fradrag.css';
import { useSisteSvar } from '../../widgets/useSisteSvar';

const NAV = 'https://www.nav.no';

type Dialog = 'hjemmekontor' | 'diett' | 'elektronisk' | null;

interface FradragKortProps {
  ikon: ReactNode;
  navn: string;
  beskrivelse: string;
  bruk: Bruk;
  knapptekst?: string;
  onKlikk: () => void;
}

function FradragKort({ ikon, navn, beskrivelse, bruk, knapptekst, onKlikk }: FradragKortProps) {
  return (
    <div className="card fr-kort">
      <div className="fr-kortehode">
        <span className="fr-ikon">{ikon}</span>
        <strong>{navn}</strong>
        {bruk.aktivert && (
          <span className="fr-merke">
            <Check size={12} aria-hidden="true" /> Brukt
          </span>
        )}
      </div>
      <p className="fr-dempet">{beskrivelse}</p>
      {bruk.aktivert && <p>Brukt: {formater.kroner(bruk.beloep)}</p>}
      <button type="button" className="btn-primary" onClick={onKlikk}>
        <Plus size={14} aria-hidden="true" /> {knapptekst ?? (bruk.aktivert ? 'Bokfør mer' : 'Bokfør nå')}
      </button>
    </div>
  );
}

interface InfoKortProps {
  navn: string;
  beskrivelse: string;
  detaljer: string;
  lenke?: string;
}

function InfoKort({ navn, beskrivelse, detaljer, lenke }: InfoKortProps) {
  const [aapen, settAapen] = useState(false);
  return (
    <div className="card fr-info">
      <button type="button" className="fr-infoknapp" aria-expanded={aapen} onClick={() => settAapen(!aapen)}>
        <span className="fr-ikon">
          <Receipt size={16} aria-hidden="true" />
        </span>
        <span>
          <strong>{navn}</strong>
          <span className="fr-dempet">{beskrivelse}</span>
        </span>
        {aapen ? <ChevronUp size={16} aria-hidden="true" /> : <ChevronDown size={16} aria-hidden="true" />}
      </button>
      {aapen && (
        <div className="fr-detaljer">
          <p>{detaljer}</p>
          {lenke && (
            <a href={lenke} target="_blank" rel="noreferrer">
              Mer info hos Skatteetaten <ExternalLink size={12} aria-hidden="true" />
            </a>
          )}
        </div>
      )}
    </div>
  );
}

const kr0 = (d: string) => formater.tall(d, 0);

/** What the year has used of four common deductions, three calculators that book them, and tips. */
export default function FradragView({ onByttSeksjon }: Partial<ByttSeksjonProps>) {
  const aarFelt = useAarFelt();
  const { aar } = aarFelt;
  const [status, settStatus] = useState<Fradragsstatus | null>(null);
  const [feil, settFeil] = useState<string | null>(null);
  const [dialog, settDialog] = useState<Dialog>(null);
  // Counts the bookings made here, so the year's use is read again after each.
  const [bokforinger, settBokforinger] = useState(0);

  useSisteSvar(aar === null ? null : () => fradrag.status(aar), [aar, bokforinger], {
    svar: (s) => {
      settStatus(s);
      settFeil(null);
    },
    feil: settFeil,
  });

  const lagret = () => {
    settDialog(null);
    settBokforinger((n) => n + 1);
  };
  const melding = feil ?? aarFelt.feil;

  return (
    <section className="visning fr-visning">
      <header className="fr-hode">
        <div>
          <h1 className="visning-tittel">
            <Receipt size={24} aria-hidden="true" /> Fradrag
          </h1>
          <p className="fr-dempet">
            Vanlige skatte&shy;fradrag for ENK · totalt brukt {aar ?? ''}:{' '}
            {status ? formater.kroner(status.totalt) : ''}
          </p>
        </div>
        <label className="fr-aar">
          <span>År:</span>
          <AarFelt felt={aarFelt} />
        </label>
      </header>
      {melding && (
        <div className="card" role="alert">
          Feil: {melding}
        </div>
      )}
      {status && aar !== null && (
        <>
          <h2>Bokfør automatisk</h2>
          <div className="fr-kortene">
            <FradragKort
              ikon={<Home size={16} aria-hidden="true" />}
              navn="Hjemmekontor"
              beskrivelse={`Standardfradrag kr ${kr0(status.satser.hjemmekontorStandard)}/år eller faktiske kostnader (andel av bolig)`}
              bruk={status.hjemmekontor}
              onKlikk={() => settDialog('hjemmekontor')}
            />
            <FradragKort
              ikon={<Car size={16} aria-hidden="true" />}
              navn="Kjøregodtgjørelse"
              beskrivelse={`Statens km-sats (kr ${formater.tall(status.satser.kmSats, 2)}/km) for kjøring i jobb`}
              bruk={status.kjorebok}
              knapptekst="Gå til kjørebok"
              onKlikk={() => onByttSeksjon?.('kjorebok')}
            />
            <FradragKort
              ikon={<Utensils size={16} aria-hidden="true" />}
              navn="Diett ved tjenestereise"
              beskrivelse={`Statens satser ved overnatting (kr ${kr0(status.satser.diettMedOvernatting)}) eller dagsdiett (${kr0(
                status.satser.diettKort,
              )}/${kr0(status.satser.diettLang)} kr)`}
              bruk={status.diett}
              onKlikk={() => settDialog('diett')}
            />
            <FradragKort
              ikon={<Phone size={16} aria-hidden="true" />}
              navn="Elektronisk kommunikasjon"
              beskrivelse={`Telefon, internett — opp til kr ${kr0(status.satser.elektroniskMaks)}/år skattefritt`}
              bruk={status.elektronisk}
              onKlikk={() => settDialog('elektronisk')}
            />
          </div>

          <h2>Lure ting å vite (bokfør manuelt fra «Nytt bilag»)</h2>
          <div className="fr-infokort">
            <InfoKort
              navn="Bevertning av kunder"
              beskrivelse={`100 % fradrag innenfor maksbeløpet. Maks kr ${kr0(status.satser.bevertningMaks)}/person/gang i ${aar}.`}
              detaljer="Enkel bevertning (mat/drikke) av eksterne kunder eller forretningsforbindelser, under arbeid eller forhandlinger. Hele beløpet er fradragsberettiget så lenge det holder seg innenfor grensen — bokfør på 7350 (Bevertning, fradragsberettiget). Overskrides grensen per person, faller HELE fradraget bort. Brennevin diskvalifiserer også."
              lenke={skatteetaten('/bedrift-og-organisasjon/skatt/skattemelding-og-naeringsoppgave/representasjon/')}
            />
            <InfoKort
              navn="Faglitteratur og kurs"
              beskrivelse="100 % fradrag for fagrelevant kompetanse"
              detaljer="Bøker, kurs, seminarer som er relevante for din virksomhet. Ikke generell utdanning. Bokfør på 6550 eller 6552."
            />
            <InfoKort
              navn="Sykepenger / forsikring"
              beskrivelse="ENK-eier kan kjøpe egen sykepengeforsikring fra NAV"
              detaljer="Som ENK får du sykepenger først fra dag 17. Du kan kjøpe utvidet dekning fra NAV. Premien er fradragsberettiget."
              lenke={`${NAV}/no/bedrift/tjenester-og-skjemaer/forsikring-for-selvstendig-naeringsdrivende`}
            />
            <InfoKort
              navn="Innskudd til pensjon"
              beskrivelse="Opp til 7 % av personinntekt mellom 1G–12G"
              detaljer="Frivillig innskuddspensjon for selvstendig næringsdrivende. Innskuddet er fradragsberettiget i næringsoppgaven."
              lenke={skatteetaten(
                '/bedrift-og-organisasjon/skatt/skattemelding-og-naeringsoppgave/innskudd-i-pensjonsavtale/',
              )}
            />
            <InfoKort
              navn="Yrkesskadeforsikring"
              beskrivelse="Frivillig for ENK, men fradragsberettiget"
              detaljer="Bokfør på 7500 (Forsikringspremier). Anbefales hvis du jobber utsatt eller med utstyr."
            />
            <InfoKort
              navn="Arbeidsklær / verneutstyr"
              beskrivelse="Kun nødvendig spesialutstyr — ikke vanlige klær"
              detaljer="DJ-monitorer, vernehansker, verneutstyr. Vanlige klær (selv om brukt på jobb) er IKKE fradragsberettiget. Bokfør 6510 eller 6500."
            />
          </div>
          <p className="fr-disclaimer">
            <i>
              Disclaimer: Brakvo er ikke godkjent fagsystem. Sjekk alltid de spesifikke reglene hos Skatteetaten — noen
              fradrag krever dokumentasjon eller har spesielle vilkår.
            </i>
          </p>
          {dialog === 'hjemmekontor' && (
            <HjemmekontorModal
              aar={aar}
              standard={status.satser.hjemmekontorStandard}
              onLukk={() => settDialog(null)}
              onLagret={lagret}
            />
          )}
          {dialog === 'diett' && <DiettModal onLukk={() => settDialog(null)} onLagret={lagret} />}
          {dialog === 'elektronisk' && (
            <ElektroniskKommunikasjonModal onLukk={() => settDialog(null)} onLagret={lagret} />
          )}
        </>
      )}
    </section>
  );
}
