import { ArrowLeft, Pencil } from 'lucide-react';
import { useState } from 'react';
import { prosjekter, type ProsjektRad, type Rapportvisning } from '../../data/prosjekter';
import { formater } from '../../widgets/formater';
import { ProsjektStatus } from './ProsjektStatus';
import { TimeregistreringPanel } from './TimeregistreringPanel';
import { useSisteSvar } from '../../widgets/useSisteSvar';

interface Props {
  rad: ProsjektRad;
  onTilbake: () => void;
  onRediger: () => void;
}

function Tallkort({ tittel, verdi, farge, hint }: { tittel: string; verdi: string; farge?: string; hint: string }) {
  return (
    <div className="card" data-testid={`kort-${tittel.split(' ')[0]}`}>
      <span className="dempet liten">{tittel}</span>
      <strong className={farge ? `farge-${farge}` : undefined}>{verdi}</strong>
      <span className="dempet liten">{hint}</span>
    </div>
  );
}

/** One project: its margin from tagged invoices and vouchers, the estimate, the hours and the note. */
export function ProsjektDetalj({ rad, onTilbake, onRediger }: Props) {
  const { prosjekt } = rad;
  const [rapport, settRapport] = useState<Rapportvisning | null>(null);

  // A failed report leaves the cards away.
  useSisteSvar(
    () => {
      settRapport(null);
      return prosjekter.rapport(prosjekt.id);
    },
    [rad, prosjekt.id],
    { svar: settRapport },
  );

  return (
    <div className="visning visning-kolonne prosjekt-detalj">
      <button type="button" className="btn-secondary prosjekt-tilbake" onClick={onTilbake}>
        <ArrowLeft size={14} aria-hidden /> Tilbake til prosjekter
      </button>

      <header className="visning-hode">
        <div>
          <p className="dempet liten">
            <ProsjektStatus status={prosjekt.status} tekst={rad.statusTekst} /> · {rad.kundeTekst}
          </p>
          <h1 className="visning-tittel">{prosjekt.navn}</h1>
          {prosjekt.startDato && (
            <p className="dempet liten">
              {formater.datoKort(prosjekt.startDato)}
              {prosjekt.sluttDato && ` – ${formater.datoKort(prosjekt.sluttDato)}`}
            </p>
          )}
        </div>
        <button type="button" className="btn-secondary" onClick={onRediger}>
          <Pencil size={14} aria-hidden /> Rediger
        </button>
      </header>

      {rapport && (
        <div className="prosjekt-kort">
          <Tallkort
            tittel={`Omsetning (${formater.antallAv(rapport.antallFakturaer, 'faktura', 'fakturaer')})`}
            verdi={formater.heleKroner(rapport.omsetningKr)}
            hint="Eks. MVA, fra fakturalinjer"
          />
          <Tallkort
            tittel={`Kostnader (${rapport.antallBilag} bilag)`}
            verdi={formater.heleKroner(rapport.kostnaderKr)}
            hint="Sum debet på kostnadskonti (4xxx-7xxx)"
          />
          <Tallkort
            tittel="Dekningsbidrag"
            verdi={formater.heleKroner(rapport.dekningsbidragKr)}
            farge={rapport.dekningsbidragFarge}
            hint="Omsetning – kostnader"
          />
          <Tallkort
            tittel="Dekningsgrad"
            verdi={rapport.dekningsgradTekst === null ? '—' : `${formater.tall(rapport.dekningsgradTekst, 1)} %`}
            farge={rapport.dekningsgradTekst === null ? undefined : rapport.dekningsgradFarge}
            hint="DB / omsetning × 100"
          />
        </div>
      )}

      {rapport?.estimat && (
        <div className="card prosjekt-estimat" data-testid="estimat">
          <strong>Estimat vs. faktisk</strong>
          <div className="prosjekt-estimat-tall">
            <div>
              <div className="dempet liten">Tilbudt</div>
              {formater.heleKroner(rapport.estimat.tilbudtKr)}
            </div>
            <div>
              <div className="dempet liten">Fakturert</div>
              {formater.heleKroner(rapport.estimat.fakturertKr)}
            </div>
            <div>
              <div className="dempet liten">Avvik</div>
              <span className={`farge-${rapport.estimat.avvikFarge}`}>
                {`${rapport.estimat.avvikFarge === 'groenn' ? '+' : ''}${formater.heleKroner(rapport.estimat.avvikKr)}`}
              </span>
            </div>
          </div>
        </div>
      )}

      {rapport?.ingenTagger && (
        <div className="card dempet liten">
          <strong>Ingenting er knyttet til prosjektet ennå.</strong> Når du lager en faktura eller bokfører et bilag kan
          du velge dette prosjektet i prosjekt-feltet — så dukker tallene opp her.
        </div>
      )}

      <TimeregistreringPanel prosjekt={prosjekt} />

      {prosjekt.notat && (
        <div className="card">
          <strong>Notat</strong>
          <p className="prosjekt-notat">{prosjekt.notat}</p>
        </div>
      )}
    </div>
  );
}
