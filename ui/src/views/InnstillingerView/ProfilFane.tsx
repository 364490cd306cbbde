import { Felt } from '../../dialoger/Felt';
import type { Firma } from '../../data/firmaDb';
import { Lagreknapp, type LagreProps } from './Lagreknapp';
import type { Skjema } from './skjema';

interface Props extends LagreProps {
  skjema: Skjema;
  onEndre: (s: (forrige: Skjema | null) => Skjema | null) => void;
}

/** The company row: name, numbers, address, contact, accounting year, bank and VAT, the map key. */
export function ProfilFane({ skjema, onEndre, ...lagre }: Props) {
  const f = skjema.firma;
  const sett = <K extends keyof Firma>(felt: K, verdi: Firma[K]) =>
    onEndre((s) => s && { ...s, firma: { ...s.firma, [felt]: verdi } });
  const tekst = (felt: keyof Firma, type = 'text', placeholder?: string, maxLength?: number) => (
    <input
      className="input"
      type={type}
      inputMode={type === 'text' && maxLength ? 'numeric' : undefined}
      maxLength={maxLength}
      value={String(f[felt] ?? '')}
      placeholder={placeholder}
      onChange={(e) => sett(felt, e.target.value as never)}
    />
  );

  return (
    <div className="innstillinger-fane-innhold">
      <h2>Profil & Bank</h2>
      <div className="card innstillinger-kort">
        <h3>Firmainformasjon</h3>
        <Felt etikett="Firmanavn">{tekst('navn')}</Felt>
        <Felt etikett="Organisasjonsnummer">{tekst('organisasjonsnummer', 'text', '9 siffer')}</Felt>
      </div>
      <div className="card innstillinger-kort">
        <h3>Adresse</h3>
        <Felt etikett="Gateadresse">{tekst('adresse')}</Felt>
        <div className="innstillinger-rad">
          <Felt etikett="Postnr." className="innstillinger-tredel">
            {tekst('postnummer', 'text', '4 siffer', 4)}
          </Felt>
          <Felt etikett="Poststed" className="innstillinger-todeler">
            {tekst('poststed')}
          </Felt>
        </div>
      </div>
      <div className="card innstillinger-kort">
        <h3>Kontakt</h3>
        <Felt etikett="E-post">{tekst('epost', 'email')}</Felt>
        <Felt etikett="Telefon">{tekst('telefon', 'tel')}</Felt>
      </div>
      <div className="card innstillinger-kort">
        <h3>Regnskapsår</h3>
        <Felt etikett="Regnskapsårets start">{tekst('regnskapsaarStart', 'date')}</Felt>
        <p className="dempet">
          Nesten alle ENK bruker kalenderår (1. januar). Endre kun ved avvikende regnskapsår. Inngående saldo for første
          år gjelder dette året; CSV-import av flere års historikk kan flytte startåret til tidligste importerte år.
        </p>
      </div>
      <div className="card innstillinger-kort">
        <h3>Bank & MVA</h3>
        <Felt etikett="Bankkontonummer">{tekst('bankkonto', 'text', '11 siffer')}</Felt>
        <label className="innstillinger-avkryss">
          <input type="checkbox" checked={f.mvaRegistrert} onChange={(e) => sett('mvaRegistrert', e.target.checked)} />
          <span>
            <strong>MVA-registrert</strong>
            <span className="dempet">
              {' '}
              Slå på når omsetningen passerer 50 000 kr og du er registrert i MVA-registeret
            </span>
          </span>
        </label>
      </div>
      <div className="card innstillinger-kort">
        <h3>Kjørebok: Google Maps</h3>
        <Felt etikett="Google Maps API-nøkkel">
          <input
            className="input innstillinger-nokkel"
            type="password"
            autoComplete="off"
            value={f.googleMapsApiKey}
            placeholder="Lim inn nøkkel for adresseforslag og km mellom adresser"
            onChange={(e) => sett('googleMapsApiKey', e.target.value)}
          />
        </Felt>
        <p className="dempet">
          Valgfritt. Uten nøkkel kommer adresseforslag og automatisk avstand i kjøreboken fra Brakvos karttjeneste, der
          den er satt opp; ellers sier «Beregn km fra adressene» fra, og du skriver inn km selv. Med en nøkkel fra din
          egen Google-konto der «Places API» og «Distance Matrix API» er slått på, brukes den i stedet.
        </p>
      </div>
      <Lagreknapp {...lagre} />
    </div>
  );
}
