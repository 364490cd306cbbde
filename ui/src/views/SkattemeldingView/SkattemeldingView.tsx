import { Check, Copy, ExternalLink, Wrench } from 'lucide-react';
import { useEffect, useRef, useState } from 'react';
import {
  skattemelding,
  type Kategori,
  type SkattemeldingPost,
  type Skattemeldingsposter,
} from '../../data/skattemelding';
import { formater } from '../../widgets/formater';
import { AarFelt, useAarFelt } from '../../widgets/AarFelt';
import { IbAvvikVarsel } from '../../widgets/IbAvvikVarsel';
import { kopier } from '../../widgets/utklippstavle';
import type { ByttSeksjonProps } from '../visningProps';
import { skatteetaten } from './lenker';
import { NaeringsspesifikasjonGenerator } from './NaeringsspesifikasjonGenerator';
import './skattemelding.css';
import { useSisteSvar } from '../../widgets/useSisteSvar';

const KATEGORIER: Record<Kategori, string> = {
  inntekter: 'Driftsinntekter',
  kostnader: 'Driftskostnader',
  finans: 'Finansposter',
  resultat: 'Resultat',
  eiendeler: 'Eiendeler',
  ek_gjeld: 'Egenkapital og gjeld',
};

/** The clipboard text of every figure: a header line and one tab-separated line per field. */
export function alleTall(poster: SkattemeldingPost[]): string {
  return ['Felt\tNavn\tBeløp', ...poster.map((p) => `${p.nummer}\t${p.navn}\t${p.kopi}`)].join('\n');
}

/** Groups in the order of their first field. */
function grupper(poster: SkattemeldingPost[]): [Kategori, SkattemeldingPost[]][] {
  const ut = new Map<Kategori, SkattemeldingPost[]>();
  for (const p of poster) ut.set(p.kategori, [...(ut.get(p.kategori) ?? []), p]);
  return [...ut];
}

function useKopiert(varighetMs: number) {
  const [kopiert, settKopiert] = useState(false);
  const tidtaker = useRef<ReturnType<typeof setTimeout>>();
  useEffect(() => () => clearTimeout(tidtaker.current), []);
  return {
    kopiert,
    kopierTekst: async (tekst: string) => {
      if (!(await kopier(tekst))) return;
      settKopiert(true);
      clearTimeout(tidtaker.current);
      tidtaker.current = setTimeout(() => settKopiert(false), varighetMs);
    },
  };
}

function PostRad({ post }: { post: SkattemeldingPost }) {
  const { kopiert, kopierTekst } = useKopiert(1500);
  const vist = formater.kroner(post.beloep);
  return (
    <li className="skm-rad">
      <span className="skm-nummer">{post.nummer}</span>
      <span className="skm-navn">
        {post.navn}
        <small>{post.beskrivelse}</small>
      </span>
      <span className="skm-beloep">{vist}</span>
      <button
        type="button"
        className="btn-secondary skm-kopier"
        title={`Kopier "${vist}"`}
        onClick={() => kopierTekst(post.kopi)}
      >
        {kopiert ? <Check size={14} aria-label="Kopiert" /> : <Copy size={14} aria-label="Kopier" />}
      </button>
    </li>
  );
}

function SkatteetatenLenke({ tittel, beskrivelse, url }: { tittel: string; beskrivelse: string; url: string }) {
  return (
    <a className="skm-lenke" href={url} target="_blank" rel="noreferrer">
      <ExternalLink size={16} aria-hidden="true" />
      <span>
        {tittel}
        <small>{beskrivelse}</small>
      </span>
    </a>
  );
}

/** The year's figures for the tax return, the næringsspesifikasjon and the way to file it. */
export default function SkattemeldingView({ onByttSeksjon }: Partial<ByttSeksjonProps>) {
  const aarFelt = useAarFelt({ forskyvning: -1 });
  const { aar } = aarFelt;
  const [data, settData] = useState<Skattemeldingsposter | null>(null);
  const [feil, settFeil] = useState<string | null>(null);
  const alle = useKopiert(2000);

  useSisteSvar(
    aar === null
      ? null
      : () => {
          settData(null);
          settFeil(null);
          return skattemelding.poster(aar);
        },
    [aar],
    { svar: settData, feil: settFeil },
  );

  return (
    <section className="visning skm-visning">
      <header className="skm-hode">
        <div>
          <h1 className="visning-tittel">Skattemelding</h1>
          <p className="skm-dempet">For inntektsåret {aar ?? ''}</p>
        </div>
        <div className="skm-verktoy">
          <AarFelt felt={aarFelt} className="skm-aar" aria-label="Inntektsår" />
          <button
            type="button"
            className="btn-primary"
            disabled={!data}
            onClick={() => data && alle.kopierTekst(alleTall(data.poster))}
          >
            {alle.kopiert ? <Check size={16} aria-hidden="true" /> : <Copy size={16} aria-hidden="true" />} Kopier alle
            tall
          </button>
        </div>
      </header>

      <div className="card skm-info">
        <h2>Slik bruker du veilederen</h2>
        <p>
          Denne veilederen forhåndsberegner alle tallene til skattemeldingen og næringsspesifikasjonen, slik at du bare
          klipper og limer dem inn i Altinn. Brakvo er ikke et godkjent fagsystem hos Skatteetaten — du leverer selv i
          Altinn, og bør alltid kontrollere tallene før du signerer.
        </p>
        <p>
          <b>Tips:</b> Klikk «Kopier» ved hvert tall, så har du det klart i utklippstavlen.
        </p>
      </div>

      {data && data.antallHerreloese > 0 && (
        <div className="card skm-varsel" role="alert">
          <h2>Tallene under kan være feil for {aar}</h2>
          <p>
            Du har {data.antallHerreloese} bilag med en eller flere linjer uten konto i {aar}. Beløp uten konto kommer
            ikke med på riktig post i næringsoppgaven. Rett dem under Bokføring før du leverer.
          </p>
          {onByttSeksjon && (
            <button type="button" className="btn-secondary" onClick={() => onByttSeksjon('bokforing')}>
              <Wrench size={16} aria-hidden="true" /> Gå til Bokføring og rett
            </button>
          )}
        </div>
      )}

      {aar !== null && <IbAvvikVarsel aar={aar} oppdatert={data} />}

      {feil || aarFelt.feil ? (
        <div className="card skm-feil" role="alert">
          Feil: {feil ?? aarFelt.feil}
        </div>
      ) : !data ? (
        <div className="card">Beregner...</div>
      ) : (
        grupper(data.poster).map(([kategori, poster]) => (
          <div key={kategori} className="skm-gruppe">
            <h2 className="skm-gruppetittel">
              <span className={`skm-prikk skm-prikk--${kategori}`} aria-hidden="true" />
              {KATEGORIER[kategori]}
            </h2>
            <ul className="card skm-liste">
              {poster.map((p) => (
                <PostRad key={p.nummer} post={p} />
              ))}
            </ul>
          </div>
        ))
      )}

      {aar !== null && <NaeringsspesifikasjonGenerator aar={aar} />}

      <div className="card skm-lenker">
        <h2>Lenker til Skatteetaten</h2>
        <SkatteetatenLenke
          tittel="Logg inn på Skattemeldingen"
          beskrivelse="Åpner i april–mai for fjorårets inntekt"
          url={skatteetaten('/web/skattemeldingen/')}
        />
        <SkatteetatenLenke
          tittel="Veileder for ENK / personlig næringsdrivende"
          beskrivelse="Skatteetatens egen forklaring"
          url={skatteetaten('/person/skatt/skattemelding/dette-skal-du-gjore/personlig-naeringsdrivende/')}
        />
        <SkatteetatenLenke
          tittel="Næringsspesifikasjon"
          beskrivelse="Veiledning til å fylle ut"
          url={skatteetaten('/bedrift-og-organisasjon/skatt/skattemelding-naeringsdrivende/')}
        />
        <SkatteetatenLenke
          tittel="MVA-melding"
          beskrivelse="For omsetning over 50 000 kr"
          url={skatteetaten('/bedrift-og-organisasjon/avgifter/mva/levere-mva-melding/')}
        />
      </div>
    </section>
  );
}
