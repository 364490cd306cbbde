// The driving log of one year: the trips with their allowances, a new trip, deleting one, and the
// year's unbooked trips posted together as one voucher.
import { ArrowRight, Car, Plus } from 'lucide-react';
import { useCallback, useEffect, useState } from 'react';
import { kjorebok, type Kjorebokliste } from '../../data/kjorebok';
import { kjorebokDb, type Kjorebok } from '../../data/kjorebokDb';
import { Feilboks } from '../../widgets/Feilboks';
import { formater } from '../../widgets/formater';
import { Kjoreresultat, useKjoreresultat } from '../../widgets/Kjoreresultat';
import { DatoFlis, KortSlettKnapp, ListeKort, Merkelapp, type Farge } from '../../widgets/Kort';
import { AarFelt, useAarFelt } from '../../widgets/AarFelt';
import { Skadet } from '../../widgets/Skadet';
import NyKjoringModal from './NyKjoringModal';
import '../../widgets/periodisk.css';
import './kjorebok.css';
import { feiltekst } from '../../data/feiltekst';

function merke(tur: Kjorebok, utkast: boolean): { tekst: string; farge: Farge } {
  if (tur.bilagId !== null) return { tekst: 'Bokført', farge: 'emerald' };
  if (utkast) return { tekst: 'Utkast fra AI – venter på godkjenning', farge: 'amber' };
  return { tekst: 'Ikke bokført', farge: 'amber' };
}

export default function KjorebokView() {
  const aarFelt = useAarFelt();
  const { aar } = aarFelt;
  const [liste, settListe] = useState<Kjorebokliste | null>(null);
  const [lastFeil, settLastFeil] = useState<string | null>(null);
  const [feil, settFeil] = useState<string | null>(null);
  const [nyAapen, settNyAapen] = useState(false);
  const [bokforer, settBokforer] = useState(false);
  const resultat = useKjoreresultat();

  const last = useCallback(async (valgt: number) => {
    try {
      const l = await kjorebok.liste(valgt);
      settListe(l);
      settLastFeil(null);
    } catch (e) {
      settLastFeil(feiltekst(e));
    }
  }, []);
  useEffect(() => {
    if (aar === null) return;
    settListe(null);
    void last(aar);
  }, [aar, last]);

  async function bokfor(l: Kjorebokliste) {
    settFeil(null);
    resultat.nullstill();
    if (l.ubokforte.length === 0 || !window.confirm(l.bekreftelse)) return;
    settBokforer(true);
    try {
      const s = await kjorebok.bokforSamlebilag(l.aar, l.ubokforte);
      resultat.vis({ antall: s.antall, sum: l.sumUbokfort, melding: s.melding, feil: [], stoppet: false });
    } catch (e) {
      settFeil(feiltekst(e));
    }
    settBokforer(false);
    await last(l.aar);
  }

  async function slett(tur: Kjorebok) {
    if (!window.confirm(`Slett kjøring fra ${formater.datoKort(tur.dato)}?`)) return;
    try {
      await kjorebokDb.slett(tur.id);
      if (liste) await last(liste.aar);
    } catch (e) {
      settFeil(feiltekst(e));
    }
  }

  const turer = liste?.turer ?? [];
  const lastMelding = lastFeil ?? aarFelt.feil;
  return (
    <div className="visning visning-kolonne visning-kolonne--smal">
      <header className="visning-hode periodisk-hode">
        <div>
          <h1 className="visning-tittel kjorebok-tittel">
            <Car size={22} aria-hidden /> Kjørebok
          </h1>
          {liste && (
            <p className="dempet periodisk-antall">
              {formater.antallAv(turer.length, 'kjøring', 'kjøringer')} · {formater.tall(liste.kmTotalt, 0)} km ·{' '}
              {formater.kroner(liste.sumTotalt)} totalt
            </p>
          )}
        </div>
        <div className="periodisk-knapper">
          <label className="kjorebok-aar">
            <span className="dempet">År</span>
            <AarFelt felt={aarFelt} />
          </label>
          {liste && liste.ubokforte.length > 0 && (
            <button type="button" className="btn-secondary" disabled={bokforer} onClick={() => void bokfor(liste)}>
              Bokfør {liste.ubokforte.length} ({formater.kroner(liste.sumUbokfort)})
            </button>
          )}
          <button type="button" className="btn-primary" disabled={!liste} onClick={() => settNyAapen(true)}>
            <Plus size={14} aria-hidden /> Ny kjøring
          </button>
        </div>
      </header>
      <Kjoreresultat melding={resultat.melding} feil={[]} />
      <Feilboks melding={feil} />
      {lastMelding && <Feilboks melding={`Kunne ikke laste kjøreboken: ${lastMelding}`} />}
      {!liste && !lastMelding && <p className="dempet">Laster...</p>}
      {liste && turer.length === 0 && (
        <div className="card periodisk-tom">
          <p>Ingen kjøringer registrert i {liste.aar}</p>
          <p className="dempet">Klikk «Ny kjøring» for å registrere din første tur</p>
          <p className="dempet">
            Statens sats {liste.aar}: {formater.kroner(liste.sats)} per km
          </p>
        </div>
      )}
      {turer.length > 0 && (
        <div className="periodisk-liste">
          {turer.map((tur) => {
            const m = merke(tur, liste!.utkast.includes(tur.id));
            return (
              <ListeKort key={tur.id}>
                <DatoFlis dato={tur.dato} farge={tur.bilagId !== null ? 'emerald' : 'amber'} />
                <div className="periodisk-kort-midt" data-testid="kjoring-kort">
                  <div className="periodisk-kort-navn">
                    <strong className="kjorebok-rute">
                      {tur.fra} <ArrowRight size={14} aria-label="til" /> {tur.til}
                    </strong>
                    <Merkelapp tekst={m.tekst} farge={m.farge} />
                  </div>
                  <div className="dempet periodisk-kort-detaljer">
                    {[
                      `${formater.tall(tur.kilometer, 0)} km`,
                      `Sats ${formater.tall(tur.sats, 2)} kr/km`,
                      ...(tur.formal ? [tur.formal] : []),
                    ].join(' · ')}
                  </div>
                  <Skadet skade={tur.skade} />
                </div>
                <div className="periodisk-kort-hoyre">
                  <strong>{formater.kroner(tur.beloep)}</strong>
                </div>
                <KortSlettKnapp tittel="Slett" className="periodisk-slett" onSlett={() => void slett(tur)} />
              </ListeKort>
            );
          })}
        </div>
      )}
      {nyAapen && liste && (
        <NyKjoringModal
          sats={liste.sats}
          onLukk={() => settNyAapen(false)}
          onLagret={() => {
            settNyAapen(false);
            void last(liste.aar);
          }}
        />
      )}
    </div>
  );
}
