import { useRef, useState } from 'react';
import { Felt } from '../../dialoger/Felt';
import { lesSomBase64 } from '../../data/lagring';
import { konfigurasjonDb, type Konfigurasjon } from '../../data/konfigurasjonDb';
import { Lagreknapp, type LagreProps } from './Lagreknapp';
import type { Skjema } from './skjema';
import { feiltekst } from '../../data/feiltekst';

interface Props extends LagreProps {
  skjema: Skjema;
  onEndre: (s: (forrige: Skjema | null) => Skjema | null) => void;
}

const EPOST_STANDARD =
  'Hei {kunde},\n\nVedlagt finner du faktura {fakturanummer} på {beløp} med forfall {forfall}.\n\nMed vennlig hilsen,\n{firma}';
const PLASSHOLDERE = ['{kunde}', '{fakturanummer}', '{beløp}', '{forfall}', '{firma}'];

// The core keeps only PNG and JPEG logos; the preview names the one it is (a JPEG's bytes, base64,
// begin "/9j/").
const logoType = (base64: string) => (base64.startsWith('/9j/') ? 'image/jpeg' : 'image/png');

/** The invoice look and defaults of the settings row; the logo is written at once. */
export function FakturaFane({ skjema, onEndre, ...lagre }: Props) {
  const k = skjema.konfigurasjon;
  const filvelger = useRef<HTMLInputElement>(null);
  const [logofeil, settLogofeil] = useState<string | null>(null);
  const sett = <K extends keyof Konfigurasjon>(felt: K, verdi: Konfigurasjon[K]) =>
    onEndre((s) => s && { ...s, konfigurasjon: { ...s.konfigurasjon, [felt]: verdi } });

  async function skrivLogo(logo: string | null) {
    settLogofeil(null);
    try {
      await konfigurasjonDb.oppdaterLogo(k.id, logo);
      sett('logoData', logo);
    } catch (e) {
      settLogofeil(feiltekst(e));
    }
  }

  const tekst = (felt: 'fakturaHeaderTekst' | 'fakturaFooterTekst', placeholder: string) => (
    <input className="input" value={k[felt]} placeholder={placeholder} onChange={(e) => sett(felt, e.target.value)} />
  );
  const farge = (felt: 'primaerfargeHex' | 'sekundaerfargeHex', etikett: string) => (
    <Felt etikett={etikett}>
      <span className="innstillinger-farge">
        <input
          type="color"
          aria-label={`${etikett} (velger)`}
          value={k[felt]}
          onChange={(e) => sett(felt, e.target.value)}
        />
        <input className="input" value={k[felt]} onChange={(e) => sett(felt, e.target.value)} />
      </span>
    </Felt>
  );

  return (
    <div className="innstillinger-fane-innhold">
      <h2>Faktura & Profilering</h2>
      <div className="card innstillinger-kort">
        <h3>Logo og farger</h3>
        <p className="dempet">Logo og farger brukes på fakturaer og tilbud.</p>
        <div className="felt">
          <span>Logo</span>
          <div className="innstillinger-logo">
            {k.logoData ? (
              <img
                src={`data:${logoType(k.logoData)};base64,${k.logoData}`}
                alt="Logo"
                className="innstillinger-logo-bilde"
              />
            ) : (
              <div className="innstillinger-logo-tom">Ingen logo</div>
            )}
            <button type="button" className="btn-secondary" onClick={() => filvelger.current?.click()}>
              Velg logo...
            </button>
            {k.logoData && (
              <button type="button" className="btn-secondary" onClick={() => skrivLogo(null)}>
                Fjern
              </button>
            )}
            <input
              ref={filvelger}
              type="file"
              hidden
              accept="image/png,image/jpeg,image/jpg"
              data-testid="logo-fil"
              onChange={async (e) => {
                const fil = e.target.files?.[0];
                e.target.value = '';
                if (fil) await skrivLogo(await lesSomBase64(fil));
              }}
            />
          </div>
          {logofeil && <span className="innstillinger-feiltekst" role="alert">{`Feil: ${logofeil}`}</span>}
        </div>
        {farge('primaerfargeHex', 'Primærfarge')}
        {farge('sekundaerfargeHex', 'Sekundærfarge')}
        <p className="dempet">Primærfarge brukes på faktura-header og sum-rader.</p>
      </div>
      <div className="card innstillinger-kort">
        <h3>Fakturamal</h3>
        <p className="dempet">Tekster som vises på fakturaen som sendes til kunder.</p>
        <Felt etikett="Tekst over linjene">{tekst('fakturaHeaderTekst', 'F.eks. «Takk for at du valgte oss!»')}</Felt>
        <Felt etikett="Tekst under linjene">{tekst('fakturaFooterTekst', 'F.eks. juridisk info')}</Felt>
        <Felt etikett="Betalingsbetingelser">
          <textarea
            className="input"
            rows={2}
            value={k.betalingsbetingelser}
            onChange={(e) => sett('betalingsbetingelser', e.target.value)}
          />
        </Felt>
        <Felt etikett="Standard e-post-tekst (ved utsending av faktura)">
          <textarea
            className="input"
            rows={6}
            value={k.standardEpostTekst}
            placeholder={EPOST_STANDARD}
            onChange={(e) => sett('standardEpostTekst', e.target.value)}
          />
        </Felt>
        <p className="dempet">
          {'Plassholdere: '}
          {PLASSHOLDERE.map((p) => (
            <code key={p}>{p} </code>
          ))}
          . Tom = innebygd standardtekst.
        </p>
      </div>
      <div className="card innstillinger-kort">
        <h3>Standardinnstillinger</h3>
        <label className="felt">
          <span>{`Standard betalingsfrist (dager): ${k.standardBetalingsfristDager}`}</span>
          <input
            type="range"
            min={1}
            max={90}
            step={1}
            value={k.standardBetalingsfristDager}
            onChange={(e) => sett('standardBetalingsfristDager', Number(e.target.value))}
          />
        </label>
        <Felt etikett="Fakturanummer starter på">
          <input
            className="input"
            type="number"
            min={1}
            step={1}
            value={skjema.fakturanummerStart}
            onChange={(e) => {
              const verdi = e.target.value;
              onEndre((s) => s && { ...s, fakturanummerStart: verdi });
            }}
          />
        </Felt>
      </div>
      <div className="card innstillinger-kort">
        <h3>Fakturagodkjenning</h3>
        <label className="innstillinger-avkryss">
          <input
            type="checkbox"
            checked={k.krevGodkjenningFakturaer}
            onChange={(e) => sett('krevGodkjenningFakturaer', e.target.checked)}
          />
          <span>Krev manuell godkjenning av fakturaer før bokføring</span>
        </label>
      </div>
      <Lagreknapp {...lagre} />
    </div>
  );
}
