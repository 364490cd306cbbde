import { Download } from 'lucide-react';
import { useEffect, useRef, useState } from 'react';
import { lagreFil } from '../../data/lagring';
import { mva, XML_FILTER } from '../../data/mva';
import { eksportMelding, meldingVarighetMs } from './eksportMelding';
import { feiltekst } from '../../data/feiltekst';

const ALTINN_MVA = 'https://www.altinn.no/skjemaoversikt/skatteetaten/skattemelding-for-merverdiavgift/';

/** Exports the term's VAT return: the core checks and builds it, the owner picks the file. */
export function MvaEksportKort({ aar, termin }: { aar: number; termin: number }) {
  const [eksporterer, settEksporterer] = useState(false);
  const [melding, settMelding] = useState<string | null>(null);
  const tidtaker = useRef<ReturnType<typeof setTimeout>>();

  useEffect(() => () => clearTimeout(tidtaker.current), []);

  async function eksporter() {
    clearTimeout(tidtaker.current);
    settEksporterer(true);
    settMelding(null);
    try {
      const data = await mva.meldingsdata(aar, termin);
      const lagret = await lagreFil(data.filnavn, XML_FILTER, (sti) => mva.lagreXml(aar, termin, sti));
      if (!lagret) return;
      settMelding(eksportMelding(lagret));
      tidtaker.current = setTimeout(() => settMelding(null), meldingVarighetMs(lagret));
    } catch (e) {
      settMelding(`Feil: ${feiltekst(e)}`);
    } finally {
      settEksporterer(false);
    }
  }

  return (
    <div className="card mva-kort">
      <h2 className="mva-korttittel">Send MVA-melding til Altinn</h2>
      <p className="mva-tekst">
        Eksporter denne terminens MVA-melding som XML-fil. Filen er i Skatteetatens offisielle format og kan lastes opp
        direkte i Altinn.
      </p>
      <div className="mva-knapper">
        <button type="button" className="btn-primary" onClick={eksporter} disabled={eksporterer}>
          <Download size={16} aria-hidden="true" />
          {eksporterer ? 'Eksporterer...' : 'Eksporter XML for Altinn'}
        </button>
        <a className="btn-secondary" href={ALTINN_MVA} target="_blank" rel="noreferrer">
          Åpne Altinn →
        </a>
      </div>
      {melding && (
        <div
          role="status"
          className={melding.startsWith('Feil') ? 'mva-melding mva-melding--feil' : 'mva-melding mva-melding--ok'}
        >
          {melding}
        </div>
      )}
    </div>
  );
}

export function MvaVeiledning() {
  return (
    <div className="mva-notis">
      <h2 className="mva-korttittel">Slik leverer du MVA-meldingen</h2>
      <ol className="mva-steg">
        <li>
          1. Klikk <b>"Eksporter XML for Altinn"</b> over → lagre fila lokalt
        </li>
        <li>
          2. Klikk <b>"Åpne Altinn"</b> → logg inn med BankID
        </li>
        <li>
          3. Velg <b>"Last opp fra fil"</b> → velg XML-fila → bekreft og signer
        </li>
      </ol>
      <p>
        <b>Husk:</b> Du er kun MVA-pliktig hvis omsetningen passerer 50 000 kr i en 12-måneders periode.
      </p>
    </div>
  );
}
