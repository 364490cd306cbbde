import { Eye, Send } from 'lucide-react';
import { useId, useState } from 'react';
import { XML_FILTER } from '../../data/mva';
import { lagreFil } from '../../data/lagring';
import { skattemelding, type Forhaandsvisning } from '../../data/skattemelding';
import { AltinnVeileder } from './AltinnVeileder';
import { NaeringsspesifikasjonForhaandsvisning } from './NaeringsspesifikasjonForhaandsvisning';
import { feiltekst } from '../../data/feiltekst';

/** The last segment of a path, at "/" or "\"; the proposed name when that is empty. */
export function filnavnAv(sti: string, foreslaatt: string): string {
  return sti.split(/[/\\]/).pop() || foreslaatt;
}

/**
 * Builds the næringsspesifikasjon for the year with the owner's identity number, shows its
 * figures and findings, and saves it where the owner picks. The number lives only in this
 * component's state; the core checks it and says what is wrong with it.
 */
export function NaeringsspesifikasjonGenerator({ aar }: { aar: number }) {
  const [fnr, settFnr] = useState('');
  const hjelp = useId();
  const [feil, settFeil] = useState<string | null>(null);
  const [kjorer, settKjorer] = useState(false);
  const [data, settData] = useState<Forhaandsvisning | null>(null);
  const [veileder, settVeileder] = useState<{ filnavn: string; orgnr: string | null } | null>(null);

  async function generer() {
    settFeil(null);
    settKjorer(true);
    try {
      settData(await skattemelding.forhaandsvis(aar, fnr));
    } catch (e) {
      settFeil(feiltekst(e));
    } finally {
      settKjorer(false);
    }
  }

  async function lastNed() {
    if (!data) return;
    try {
      const lagret = await lagreFil(data.filnavn, XML_FILTER, (sti) => skattemelding.lagreXml(aar, fnr, sti));
      if (!lagret) return;
      settData(null);
      settVeileder({ filnavn: filnavnAv(lagret.sti, data.filnavn), orgnr: lagret.organisasjonsnummer });
    } catch (e) {
      window.alert(`Kunne ikke lagre filen: ${feiltekst(e)}`);
    }
  }

  return (
    <div className="card skm-generator">
      <h2>
        <Send size={18} aria-hidden="true" /> Direkte-innlevering til Skatteetaten
      </h2>
      <p>Generer en XML-fil av næringsspesifikasjonen som kan lastes opp til Altinn.</p>
      <label className="skm-felt">
        <span>Fødselsnummeret ditt</span>
        <input
          className="input"
          aria-describedby={hjelp}
          inputMode="numeric"
          maxLength={11}
          placeholder="01017012345"
          value={fnr}
          onChange={(e) => settFnr(e.target.value.replace(/\D/g, ''))}
        />
      </label>
      <p className="skm-dempet" id={hjelp}>
        De 11 sifrene i fødselsnummeret eller D-nummeret ditt. Det står som <code>partsreferanse</code> i innleveringen,
        sendes bare til Skatteetaten og lagres ikke i appen.
      </p>
      {feil && (
        <div className="skm-feilboks" role="alert">
          {feil}
        </div>
      )}
      <button type="button" className="btn-primary" onClick={generer} disabled={kjorer || fnr === ''}>
        <Eye size={16} aria-hidden="true" /> {kjorer ? 'Genererer…' : 'Generer + forhåndsvis'}
      </button>
      {data && (
        <NaeringsspesifikasjonForhaandsvisning
          data={data}
          aar={aar}
          onLukk={() => settData(null)}
          onLastNed={lastNed}
        />
      )}
      {veileder && (
        <AltinnVeileder
          aar={aar}
          xmlFilnavn={veileder.filnavn}
          organisasjonsnummer={veileder.orgnr}
          onLukk={() => settVeileder(null)}
        />
      )}
    </div>
  );
}
