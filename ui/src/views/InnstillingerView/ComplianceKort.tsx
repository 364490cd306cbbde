import { AlertTriangle, CheckCircle2, Clock, ExternalLink } from 'lucide-react';
import { useEffect, useState } from 'react';
import { innstillinger, type ComplianceSjekk } from '../../data/innstillinger';

const IKON = { ok: CheckCircle2, advarsel: AlertTriangle, feil: AlertTriangle, info: Clock };

/** How the books stand against the Bookkeeping Act, read each time the tab opens. */
export function ComplianceKort() {
  const [sjekker, settSjekker] = useState<ComplianceSjekk[] | null>(null);

  useEffect(() => {
    innstillinger.compliance().then(settSjekker, (e) => {
      console.error('Compliance-sjekk feilet:', e);
      settSjekker([]);
    });
  }, []);

  if (!sjekker)
    return (
      <div className="card innstillinger-kort">
        <p className="dempet">Sjekker compliance...</p>
      </div>
    );

  const antall = (s: ComplianceSjekk['status']) => sjekker.filter((x) => x.status === s).length;
  return (
    <div className="card innstillinger-kort" data-kort="compliance">
      <div className="innstillinger-korthode">
        <h3>Krav til regnskap og personvern</h3>
        <span className="compliance-telling">
          <span className="compliance-ok">{`✓ ${antall('ok')} OK`}</span>
          {antall('advarsel') > 0 && <span className="compliance-advarsel">{`⚠ ${antall('advarsel')}`}</span>}
          {antall('feil') > 0 && <span className="compliance-feil">{`✗ ${antall('feil')}`}</span>}
        </span>
      </div>
      <p className="dempet">
        Status mot bokføringsloven, regnskapsloven og GDPR. Disse sjekkene oppdateres automatisk basert på dataene dine.
      </p>
      <div className="compliance-liste">
        {sjekker.map((s) => (
          <ComplianceSjekkRad key={s.tittel} sjekk={s} />
        ))}
      </div>
      <div className="compliance-rettigheter">
        <h4>Dine GDPR-rettigheter</h4>
        <p>
          <strong>Innsyn:</strong> Alle dataene dine ligger lokalt — du har full tilgang gjennom appen.
        </p>
        <p>
          <strong>Eksport:</strong> Last ned hele regnskapet som SAF-T (Innstillinger → Data &amp; Backup) eller Excel
          (Rapporter).
        </p>
      </div>
    </div>
  );
}

function ComplianceSjekkRad({ sjekk }: { sjekk: ComplianceSjekk }) {
  const [aapen, settAapen] = useState(false);
  const Ikon = IKON[sjekk.status];
  const harMer = Boolean(sjekk.detalj || sjekk.lovLenke);
  return (
    <div className={`compliance-rad compliance-rad--${sjekk.status}`} data-status={sjekk.status}>
      <button
        type="button"
        className="compliance-rad-hode"
        aria-expanded={aapen}
        onClick={() => harMer && settAapen(!aapen)}
      >
        <Ikon size={16} aria-hidden />
        <span>
          <strong>{sjekk.tittel}</strong>
          <span className="compliance-beskrivelse">{sjekk.beskrivelse}</span>
        </span>
      </button>
      {aapen && (
        <div className="compliance-detalj">
          {sjekk.detalj && <pre>{sjekk.detalj}</pre>}
          {sjekk.lovLenke && (
            <a href={sjekk.lovLenke.url} target="_blank" rel="noreferrer">
              {sjekk.lovLenke.tekst}
              <ExternalLink size={12} aria-hidden />
            </a>
          )}
        </div>
      )}
    </div>
  );
}
