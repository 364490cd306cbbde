import { AlertCircle, CheckCircle2, Loader2 } from 'lucide-react';
import { useState } from 'react';
import type { BrregEnhet } from '../../data/brreg';
import { kundeDb, type Kunde, type KundeFelter } from '../../data/kundeDb';
import { Feilboks } from '../../widgets/Feilboks';
import { AvbrytKnapp, Dialogramme } from '../../dialoger/Dialogramme';
import { Felt } from '../../dialoger/Felt';
import { useBrregOppslag, type OppslagTilstand } from './brregOppslag';
import './kunder.css';
import { useSisteSvar } from '../../widgets/useSisteSvar';
import { useLagring } from '../../widgets/useLagring';

export interface KundeModalProps {
  /** The customer to change, or null for a new one. */
  kunde: Kunde | null;
  onLagret: () => void;
  onLukk: () => void;
}

// Every field as the owner typed it; the core checks them when saving.
type Skjema = Omit<KundeFelter, 'betalingsfristDager'> & { betalingsfristDager: string };

function skjemaFra(k: Kunde | null): Skjema {
  return {
    navn: k?.navn ?? '',
    organisasjonsnummer: k?.organisasjonsnummer ?? '',
    adresse: k?.adresse ?? '',
    postnummer: k?.postnummer ?? '',
    poststed: k?.poststed ?? '',
    land: k?.land ?? 'Norge',
    epost: k?.epost ?? '',
    telefon: k?.telefon ?? '',
    kontaktperson: k?.kontaktperson ?? '',
    betalingsfristDager: String(k?.betalingsfristDager ?? 14),
    notater: k?.notater ?? '',
  };
}

const tom = (tekst: string) => tekst.trim() === '';

// The register fills only what the owner left empty; the country always follows the register.
function fyllFra(s: Skjema, e: BrregEnhet): Skjema {
  return {
    ...s,
    navn: tom(s.navn) ? e.navn : s.navn,
    adresse: tom(s.adresse) ? e.adresse : s.adresse,
    postnummer: tom(s.postnummer) ? e.postnummer : s.postnummer,
    poststed: tom(s.poststed) ? e.poststed : s.poststed,
    land: e.land,
  };
}

function OppslagIkon({ tilstand }: { tilstand: OppslagTilstand }) {
  const ikon = {
    ingen: null,
    soker: <Loader2 size={16} className="snurr" aria-label="Slår opp" />,
    funnet: <CheckCircle2 size={16} aria-label="Funnet" />,
    ikke_funnet: <AlertCircle size={16} aria-label="Ikke funnet" />,
    feil: <AlertCircle size={16} aria-label="Feil" />,
  }[tilstand.type];
  if (!ikon) return null;
  return (
    <span
      className={`kunde-oppslag-ikon kunde-oppslag--${tilstand.type}`}
      data-testid="oppslag-ikon"
      data-tilstand={tilstand.type}
    >
      {ikon}
    </span>
  );
}

function OppslagTekst({ tilstand }: { tilstand: OppslagTilstand }) {
  switch (tilstand.type) {
    case 'funnet':
      return <p className="kunde-oppslag-tekst kunde-oppslag--funnet">{`Funnet i Brønnøysund: ${tilstand.navn}`}</p>;
    case 'ikke_funnet':
      return (
        <p className="kunde-oppslag-tekst kunde-oppslag--ikke_funnet">
          Ikke funnet i Brønnøysund — du må fylle ut manuelt.
        </p>
      );
    case 'feil':
      return <p className="kunde-oppslag-tekst kunde-oppslag--feil">{tilstand.melding}</p>;
    default:
      return null;
  }
}

export default function KundeModal({ kunde, onLagret, onLukk }: KundeModalProps) {
  const [skjema, settSkjema] = useState<Skjema>(() => skjemaFra(kunde));
  const [nummer, settNummer] = useState<number | null>(kunde?.nummer ?? null);
  const { feil, lagrer, lagre } = useLagring(
    () => (kunde ? kundeDb.oppdater({ id: kunde.id, ...skjema }) : kundeDb.opprett(skjema)),
    onLagret,
  );
  const { tilstand, sjekk } = useBrregOppslag((enhet) => settSkjema((s) => fyllFra(s, enhet)));

  // A new customer's number is only shown here; the core allocates the real one when saving.
  useSisteSvar(kunde ? null : () => kundeDb.nesteKundenummer(), [kunde], { svar: settNummer });

  // A saved customer's number is not looked up again on opening: only typing asks the register.
  const endre = (felt: keyof Skjema) => (e: { target: { value: string } }) => {
    const verdi = e.target.value;
    settSkjema((s) => ({ ...s, [felt]: verdi }));
    if (felt === 'organisasjonsnummer') sjekk(verdi);
  };

  const tittel = kunde ? 'Rediger kunde' : 'Ny kunde';
  const kanLagre = !lagrer && !tom(skjema.navn);
  const lagreHvisKlar = () => {
    if (kanLagre) void lagre();
  };
  return (
    <Dialogramme
      tittel={tittel}
      merke={<span className="kunde-nummer-merke" data-testid="kunde-nummer">{`Kunde nr. ${nummer ?? '...'}`}</span>}
      className="kunde-modal"
      onLukk={onLukk}
      onEnter={lagreHvisKlar}
    >
      <div className="dialog-innhold">
        <Felt etikett="Organisasjonsnummer (9 sifre)">
          <span className="kunde-orgnr">
            <input
              className="input"
              value={skjema.organisasjonsnummer}
              placeholder="123456789"
              onChange={endre('organisasjonsnummer')}
            />
            <OppslagIkon tilstand={tilstand} />
          </span>
        </Felt>
        <OppslagTekst tilstand={tilstand} />
        <div className="kunde-rad">
          <Felt etikett="Firmanavn / navn *">
            <input className="input" value={skjema.navn} onChange={endre('navn')} />
          </Felt>
          <Felt etikett="Kontaktperson">
            <input className="input" value={skjema.kontaktperson} onChange={endre('kontaktperson')} />
          </Felt>
        </div>
        <Felt etikett="Gateadresse">
          <input className="input" value={skjema.adresse} onChange={endre('adresse')} />
        </Felt>
        <div className="kunde-rad kunde-rad--post">
          <Felt etikett="Postnr.">
            <input className="input" value={skjema.postnummer} onChange={endre('postnummer')} />
          </Felt>
          <Felt etikett="Poststed">
            <input className="input" value={skjema.poststed} onChange={endre('poststed')} />
          </Felt>
        </div>
        <Felt etikett="Land">
          <input className="input" value={skjema.land} placeholder="Norge" onChange={endre('land')} />
        </Felt>
        <div className="kunde-rad">
          <Felt etikett="E-post">
            <input type="email" className="input" value={skjema.epost} onChange={endre('epost')} />
          </Felt>
          <Felt etikett="Telefon">
            <input type="tel" className="input" value={skjema.telefon} onChange={endre('telefon')} />
          </Felt>
        </div>
        <Felt etikett="Betalingsfrist (dager)" className="kunde-betalingsfrist">
          <input
            type="number"
            className="input"
            min={1}
            max={90}
            step={1}
            value={skjema.betalingsfristDager}
            onChange={endre('betalingsfristDager')}
          />
        </Felt>
        <Felt etikett="Notater">
          <textarea className="input" rows={3} value={skjema.notater} onChange={endre('notater')} />
        </Felt>
        <Feilboks melding={feil} />
        <div className="dialog-knapper kunde-knapper">
          <AvbrytKnapp onAvbryt={onLukk} />
          <button type="button" className="btn-primary" disabled={!kanLagre} onClick={() => void lagre()}>
            {lagrer ? 'Lagrer...' : 'Lagre'}
          </button>
        </div>
      </div>
    </Dialogramme>
  );
}
