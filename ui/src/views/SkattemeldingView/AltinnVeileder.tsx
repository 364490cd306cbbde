import { AlertTriangle, Check, ChevronRight, Copy, ExternalLink } from 'lucide-react';
import { useEffect, useRef, useState } from 'react';
import { Dialogramme } from '../../dialoger/Dialogramme';
import { kopier } from '../../widgets/utklippstavle';
import { SKATTEETATEN, skatteetaten } from './lenker';

type Handling = { type: 'lenke'; tekst: string; url: string } | { type: 'kopier'; tekst: string } | { type: 'ingen' };

interface Steg {
  tittel: string;
  beskrivelse: string;
  varsel?: string;
  handling: Handling;
}

const adresse = SKATTEETATEN.replace(/^https?:\/\//, '');

/** The eight steps of uploading and signing the file at the tax authority. */
export function veiledningssteg(aar: number, xmlFilnavn: string | null, organisasjonsnummer: string | null): Steg[] {
  return [
    {
      tittel: `Logg inn på ${adresse}`,
      beskrivelse:
        'Bruk BankID, BankID på mobil, MinID, Buypass eller Commfides. Du må være registrert som ENK-eier for å levere på vegne av virksomheten.',
      handling: { type: 'lenke', tekst: `Åpne ${adresse}`, url: skatteetaten('/skjema/skattemelding/') },
    },
    {
      tittel: 'Åpne skattemeldingen for året',
      beskrivelse: `Velg skattemelding for året ${aar}. Du finner den under "Min skattemelding" i ditt personlige område.`,
      varsel: 'Skattemeldingen for året åpner i januar/februar året etter inntektsåret.',
      handling: { type: 'ingen' },
    },
    {
      tittel: 'Klikk «Næringsspesifikasjon»',
      beskrivelse:
        'Når skattemeldingen er åpnet, finner du en seksjon eller fane som heter «Næringsspesifikasjon» eller «Næringsinntekt». Klikk på den.',
      varsel: 'Hvis du ikke ser denne seksjonen, må du først registrere ENK-virksomheten din i skattemeldingen.',
      handling: { type: 'ingen' },
    },
    {
      tittel: 'Velg «Last opp fra fagsystem»',
      beskrivelse:
        'I næringsspesifikasjonen velger du «Last opp» eller «Importer XML». Skatteetaten godtar XML-filer som følger v6-spesifikasjonen.',
      handling: { type: 'ingen' },
    },
    {
      tittel: 'Velg XML-filen din',
      beskrivelse: xmlFilnavn
        ? `Velg filen «${xmlFilnavn}» som du nettopp lastet ned fra Brakvo. Den ligger sannsynligvis i Nedlastinger-mappa.`
        : 'Velg XML-filen du nettopp lastet ned fra Brakvo. Den ligger sannsynligvis i Nedlastinger-mappa.',
      handling: { type: 'ingen' },
    },
    {
      tittel: 'Sjekk virksomhets-info',
      beskrivelse: 'Bekreft at organisasjonsnummeret er riktig.',
      handling: organisasjonsnummer ? { type: 'kopier', tekst: organisasjonsnummer } : { type: 'ingen' },
    },
    {
      tittel: 'Sjekk tallene mot rapportene i Brakvo',
      beskrivelse:
        'Skatteetaten viser tallene fra XML-en. Sammenlign med rapportene «Resultatregnskap» og «Balanse» i appen for å bekrefte at alt stemmer.',
      varsel: 'Hvis tallene avviker, sjekk at alle bilag er postert (ikke utkast) før du eksporterer XML på nytt.',
      handling: { type: 'ingen' },
    },
    {
      tittel: 'Signer og send inn',
      beskrivelse:
        'Når alt ser riktig ut, signerer du skattemeldingen elektronisk med BankID. Du får en bekreftelse i Altinn-innboksen din.',
      varsel: 'Husk å laste ned/lagre kvitteringen fra Altinn — den er ditt bevis på innlevering.',
      handling: { type: 'ingen' },
    },
  ];
}

function KopierKnapp({ tekst }: { tekst: string }) {
  const [kopiert, settKopiert] = useState(false);
  const tidtaker = useRef<ReturnType<typeof setTimeout>>();
  useEffect(() => () => clearTimeout(tidtaker.current), []);
  return (
    <button
      type="button"
      className="btn-secondary"
      onClick={async () => {
        if (!(await kopier(tekst))) return;
        settKopiert(true);
        clearTimeout(tidtaker.current);
        tidtaker.current = setTimeout(() => settKopiert(false), 2000);
      }}
    >
      {kopiert ? <Check size={14} aria-hidden="true" /> : <Copy size={14} aria-hidden="true" />}
      {kopiert ? ' Kopiert!' : ` Kopier ${tekst}`}
    </button>
  );
}

interface Props {
  onLukk: () => void;
  organisasjonsnummer: string | null;
  aar: number;
  xmlFilnavn: string | null;
}

export function AltinnVeileder({ onLukk, organisasjonsnummer, aar, xmlFilnavn }: Props) {
  const steg = veiledningssteg(aar, xmlFilnavn, organisasjonsnummer);
  const [naa, settNaa] = useState(0);
  const [gjort, settGjort] = useState<boolean[]>(steg.map(() => false));
  const antallGjort = gjort.filter(Boolean).length;

  function marker() {
    settGjort((g) => g.map((v, i) => v || i === naa));
    if (naa < steg.length - 1) settNaa(naa + 1);
  }

  return (
    <Dialogramme
      tittel="Send til Altinn"
      undertittel={`${antallGjort} av ${steg.length} fullført`}
      onLukk={onLukk}
      className="skm-dialog"
      ulagret={false}
    >
      <div className="skm-fremdrift" role="progressbar" aria-valuenow={antallGjort} aria-valuemax={steg.length}>
        <div style={{ width: `${(antallGjort / steg.length) * 100}%` }} />
      </div>
      <ol className="skm-steg">
        {steg.map((s, i) => (
          <li
            key={s.tittel}
            className={`skm-steg-rad${i === naa ? ' skm-steg--naa' : ''}${gjort[i] ? ' skm-steg--gjort' : ''}`}
            aria-current={i === naa ? 'step' : undefined}
          >
            <span className="skm-sirkel">{gjort[i] ? <Check size={14} aria-label="Gjort" /> : i + 1}</span>
            <div>
              <strong>{s.tittel}</strong>
              <p>{s.beskrivelse}</p>
              {i === naa && (
                <>
                  {s.varsel && (
                    <p className="skm-boks skm-boks--advarsel">
                      <AlertTriangle size={14} aria-hidden="true" /> {s.varsel}
                    </p>
                  )}
                  {s.handling.type === 'lenke' && (
                    <a className="btn-secondary" href={s.handling.url} target="_blank" rel="noreferrer">
                      <ExternalLink size={14} aria-hidden="true" /> {s.handling.tekst}
                    </a>
                  )}
                  {s.handling.type === 'kopier' && <KopierKnapp tekst={s.handling.tekst} />}
                  <button type="button" className="btn-primary" onClick={marker}>
                    {i === steg.length - 1 ? 'Ferdig!' : 'Markér som gjort'}{' '}
                    <ChevronRight size={14} aria-hidden="true" />
                  </button>
                </>
              )}
            </div>
          </li>
        ))}
      </ol>
      {antallGjort === steg.length && (
        <div className="skm-boks skm-boks--ok">
          <span aria-hidden="true">🎉</span>
          <strong>Skattemeldingen din er sendt!</strong>
          <p>Du finner kvitteringen i Altinn-innboksen din. Lagre den som dokumentasjon.</p>
        </div>
      )}
      <footer className="skm-dialogfot">
        <button type="button" className="btn-secondary" onClick={onLukk}>
          Lukk veileder
        </button>
      </footer>
    </Dialogramme>
  );
}
