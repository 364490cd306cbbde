import { AlertCircle, ArrowLeft, Building2, Check, CheckCircle2, Loader2 } from 'lucide-react';
import { useRef, useState, type ChangeEvent } from 'react';
import { erBrregFeil, hentEnhetFraBrreg, sifreAv } from '../../data/brreg';
import type { FirmaSkjema } from '../../data/onboarding';
import { Felt } from '../Felt';
import { feiltekst } from '../../data/feiltekst';

interface Props {
  skjema: FirmaSkjema;
  onEndre: (endre: (f: FirmaSkjema) => FirmaSkjema) => void;
  lagrer: boolean;
  opptatt: boolean;
  onTilbake: () => void;
  onHoppOver: () => void;
  onFullfor: () => void;
}

type Melding = { type: 'ok' | 'feil'; tekst: string } | null;

function feilmelding(e: unknown): string {
  if (erBrregFeil(e)) return e.message;
  return `Feil: ${feiltekst(e)}`;
}

/** Step 2: the company, with the organisation number looked up in the business register. */
export function FirmaSteg({ skjema, onEndre, lagrer, opptatt, onTilbake, onHoppOver, onFullfor }: Props) {
  const [slaarOpp, settSlaarOpp] = useState(false);
  const [melding, settMelding] = useState<Melding>(null);
  const sisteOppslag = useRef(0);

  const sett = (felt: keyof FirmaSkjema) => (e: ChangeEvent<HTMLInputElement>) => {
    const verdi = felt === 'mvaRegistrert' ? e.target.checked : e.target.value;
    onEndre((f) => ({ ...f, [felt]: verdi }));
  };

  async function slaaOpp() {
    const nummer = sifreAv(skjema.organisasjonsnummer);
    if (nummer.length !== 9) {
      settMelding({ type: 'feil', tekst: 'Skriv inn et 9-sifret organisasjonsnummer.' });
      return;
    }
    const kall = ++sisteOppslag.current;
    settSlaarOpp(true);
    try {
      const enhet = await hentEnhetFraBrreg(nummer);
      if (kall !== sisteOppslag.current) return;
      // The register decides number and VAT status; what the owner typed stays in the other fields.
      onEndre((f) => ({
        ...f,
        organisasjonsnummer: enhet.organisasjonsnummer,
        mvaRegistrert: enhet.mvaRegistrert,
        navn: f.navn || enhet.navn,
        adresse: f.adresse || enhet.adresse,
        postnummer: f.postnummer || enhet.postnummer,
        poststed: f.poststed || enhet.poststed,
      }));
      settMelding({
        type: 'ok',
        tekst: `Fant ${enhet.navn} (${enhet.organisasjonsform})${enhet.mvaRegistrert ? ' — MVA-registrert' : ''}`,
      });
    } catch (e) {
      if (kall === sisteOppslag.current) settMelding({ type: 'feil', tekst: feilmelding(e) });
    } finally {
      if (kall === sisteOppslag.current) settSlaarOpp(false);
    }
  }

  return (
    <>
      <div className="onboarding-innhold">
        <h2 className="onboarding-tittel">
          <Building2 size={22} aria-hidden /> Fortell oss om firmaet
        </h2>
        <p className="dempet">
          Steg 2 av 2 — Skriv inn organisasjonsnummeret, så fyller vi ut resten via Brønnøysundregisteret.
        </p>

        <div className="oppslag">
          <Felt etikett="Organisasjonsnummer (9 sifre)">
            <div className="oppslag-rad">
              {/* What is typed is the company's number even when the register cannot be reached. */}
              <input
                className="input mono"
                maxLength={11}
                placeholder="123456789"
                value={skjema.organisasjonsnummer}
                onChange={sett('organisasjonsnummer')}
              />
              <button
                type="button"
                className="btn-primary"
                disabled={slaarOpp || skjema.organisasjonsnummer.length < 9}
                onClick={slaaOpp}
              >
                {slaarOpp && <Loader2 size={14} className="snurr" aria-hidden />} Slå opp
              </button>
            </div>
          </Felt>
          {melding && (
            <p
              className={`oppslag-melding oppslag-melding--${melding.type}`}
              role={melding.type === 'feil' ? 'alert' : 'status'}
            >
              {melding.type === 'ok' ? <CheckCircle2 size={16} aria-hidden /> : <AlertCircle size={16} aria-hidden />}
              <span>{melding.tekst}</span>
            </p>
          )}
        </div>

        <div className="firmafelter">
          <Felt etikett="Firmanavn" bred>
            <input className="input" value={skjema.navn} onChange={sett('navn')} />
          </Felt>
          <Felt etikett="Adresse" bred>
            <input className="input" value={skjema.adresse} onChange={sett('adresse')} />
          </Felt>
          <Felt etikett="Postnummer">
            <input className="input mono" maxLength={4} value={skjema.postnummer} onChange={sett('postnummer')} />
          </Felt>
          <Felt etikett="Poststed">
            <input className="input" value={skjema.poststed} onChange={sett('poststed')} />
          </Felt>
          <Felt etikett="E-post">
            <input type="email" className="input" value={skjema.epost} onChange={sett('epost')} />
          </Felt>
          <Felt etikett="Telefon">
            <input className="input" value={skjema.telefon} onChange={sett('telefon')} />
          </Felt>
          <Felt etikett="Bankkonto (11 sifre)" hint="Vises på fakturaer som mottakerkonto." bred>
            <input
              className="input mono"
              placeholder="1234.56.78901"
              value={skjema.bankkonto}
              onChange={sett('bankkonto')}
            />
          </Felt>
          <Felt
            etikett="Regnskapsårets start"
            hint="Nesten alle ENK bruker kalenderår (1. januar). Endre kun ved avvikende regnskapsår."
            bred
          >
            <input
              type="date"
              className="input"
              value={skjema.regnskapsaarStart}
              onChange={sett('regnskapsaarStart')}
            />
          </Felt>
          <label className="avkryssing felt--hel">
            <input type="checkbox" checked={skjema.mvaRegistrert} onChange={sett('mvaRegistrert')} />
            <span>
              <span className="avkryssing-tekst">Jeg er MVA-registrert</span>
              <span className="felt-hint">
                {'Kreves hvis omsetning '}
                {'>'}
                {' 50 000 kr per år. Aktiverer MVA-melding-seksjonen automatisk.'}
              </span>
            </span>
          </label>
        </div>
      </div>

      <footer className="onboarding-fot">
        <button type="button" className="btn-secondary" disabled={lagrer} onClick={onTilbake}>
          <ArrowLeft size={16} aria-hidden /> Tilbake
        </button>
        <div className="dialog-knapper">
          <button type="button" className="btn-secondary" disabled={lagrer || opptatt} onClick={onHoppOver}>
            Hopp over (fyll inn senere)
          </button>
          <button type="button" className="btn-primary" disabled={lagrer || opptatt} onClick={onFullfor}>
            <Check size={16} aria-hidden /> {lagrer ? 'Lagrer...' : 'Fullfør'}
          </button>
        </div>
      </footer>
    </>
  );
}
