// "Importer materialkost": a purchase history from a building-supply chain, one posted voucher
// per purchase line, in the steps of every import. The page reads the file the owner picks and
// sends it to the core, which guesses the columns; the preview follows the columns and accounts the
// owner sets, and the core posts the rows the owner keeps selected.
import { useState } from 'react';
import {
  dataImport,
  type MaterialkostFil,
  type MaterialkostKolonner,
  type MaterialkostResultat,
} from '../../data/dataImport';
import { privatBevegelse } from '../../data/bilagTjeneste';
import { kontoDb, type Konto } from '../../data/kontoDb';
import { prosjektDb, type Prosjekt } from '../../data/prosjektDb';
import type { Base64 } from '../../data/verdier';
import { lesSomBase64 } from '../../data/lagring';
import { sumOre } from '../../widgets/desimal';
import { Feilboks } from '../../widgets/Feilboks';
import { Fremdriftslinje } from '../../widgets/Fremdriftslinje';
import { formater } from '../../widgets/formater';
import { Importveiviser } from '../../widgets/Importveiviser';
import { Meldingsliste } from '../../widgets/Meldingsliste';
import { useLasting, useSisteSvar } from '../../widgets/useSisteSvar';
import '../../widgets/import.css';

const FELTER: { felt: keyof MaterialkostKolonner; etikett: string }[] = [
  { felt: 'datoKolonne', etikett: 'Dato *' },
  { felt: 'beskrivelseKolonne', etikett: 'Beskrivelse *' },
  { felt: 'belopKolonne', etikett: 'Beløp (brutto) *' },
  { felt: 'mvaKolonne', etikett: 'MVA-beløp (valgfri)' },
];

const til = (n: number) => `… og ${n} til`;
const idFra = (v: string) => (v === '' ? null : Number(v));

/** The file's bytes and the columns the core guessed from its header. */
interface Lest {
  data: Base64;
  fil: MaterialkostFil;
}

export function MaterialkostImportModal({ onLukk, onFerdig }: { onLukk: () => void; onFerdig: () => void }) {
  const [kolonner, settKolonner] = useState<MaterialkostKolonner | null>(null);
  const [kontoer, settKontoer] = useState<{ kostnad: Konto[]; bank: Konto[]; prosjekter: Prosjekt[] }>({
    kostnad: [],
    bank: [],
    prosjekter: [],
  });
  const [kostnadskonto, settKostnadskonto] = useState<number | null>(null);
  const [bankkonto, settBankkonto] = useState<number | null>(null);
  const [prosjekt, settProsjekt] = useState<number | null>(null);
  // Every row of a preview starts selected: the owner takes out what is not to be posted.
  const [fravalgte, settFravalgte] = useState<Set<number>>(new Set());
  const [lest, settLest] = useState<Lest | null>(null);
  const visning = useLasting(
    lest && kolonner ? () => dataImport.materialkostForhaandsvisning(lest.data, kolonner) : null,
    [lest, kolonner],
  );
  const [feil, settFeil] = useState<string | null>(null);

  useSisteSvar(() => Promise.all([kontoDb.etterFormaal(), prosjektDb.aktive(), privatBevegelse.bankkontoer()]), [], {
    svar: ([k, p, b]) => {
      // The core lists its standard bank account first.
      settKontoer({ kostnad: k.kostnad, bank: b, prosjekter: p });
      settKostnadskonto(k.kostnad.find((x) => x.nummer === 4000)?.id ?? null);
      settBankkonto(b[0]?.id ?? null);
    },
    feil: settFeil,
  });

  function velgKolonner(k: MaterialkostKolonner) {
    settKolonner(k);
    settFravalgte(new Set());
  }

  const rader = visning.status === 'ferdig' ? visning.data.rader : [];
  const valgteRader = rader.filter((r) => !fravalgte.has(r.linjenr));
  const veksle = (linjenr: number) =>
    settFravalgte((gamle) => {
      const nye = new Set(gamle);
      if (!nye.delete(linjenr)) nye.add(linjenr);
      return nye;
    });

  const eksempel = (fil: MaterialkostFil, i: number) => {
    const v = fil.eksempel[i];
    return v === undefined ? '' : ` — eks: "${v.slice(0, 40)}"`;
  };

  return (
    <Importveiviser<Base64, Lest, MaterialkostResultat>
      jobb="materialkostimport"
      tittel="Importer materialkost"
      onLukk={onLukk}
      onFerdig={onFerdig}
      velg={(start) => (
        <>
          <p>Eksporter kunde-utskrift fra leverandøren din som CSV.</p>
          <p className="dempet liten">
            Maxbo, Byggmakker, Bauhaus og de fleste byggvare-kjeder kan eksportere kjøpshistorikk. Vi auto-oppdager
            kolonner — du justerer hvis det trengs.
          </p>
          <label className="btn-primary">
            Velg CSV-fil
            <input
              type="file"
              hidden
              accept=".csv,text/csv,text/plain"
              data-testid="materialkost-fil"
              onChange={(e) => {
                const valgt = e.target.files?.[0];
                if (valgt) start(() => lesSomBase64(valgt));
              }}
            />
          </label>
        </>
      )}
      analyser={async (data) => {
        const fil = await dataImport.materialkostKolonner(data);
        settLest({ data, fil });
        velgKolonner({
          datoKolonne: fil.datoKolonne,
          beskrivelseKolonne: fil.beskrivelseKolonne,
          belopKolonne: fil.belopKolonne,
          mvaKolonne: fil.mvaKolonne,
        });
        return { data, fil };
      }}
      kildeAv={(a) => a.data}
      analysererTekst="Leser filen"
      forhaandsvis={({ fil }) =>
        kolonner && (
          <>
            <Feilboks melding={feil} />
            <p>
              {fil.antallRader} rader funnet. Velg hvilken kolonne som inneholder hvilken type data. Auto-detektert
              basert på header-navn.
            </p>
            {FELTER.map(({ felt, etikett }) => (
              <label key={felt} className="felt">
                <span>{etikett}</span>
                <select
                  className="input"
                  value={kolonner[felt] ?? ''}
                  onChange={(e) => velgKolonner({ ...kolonner, [felt]: idFra(e.target.value) })}
                >
                  <option value="">(ikke i bruk)</option>
                  {fil.headers.map((h, i) => (
                    <option key={i} value={i}>
                      {h}
                      {eksempel(fil, i)}
                    </option>
                  ))}
                </select>
              </label>
            ))}
            <label className="felt">
              <span>Kostnadskonto *</span>
              <select
                className="input"
                value={kostnadskonto ?? ''}
                onChange={(e) => settKostnadskonto(idFra(e.target.value))}
              >
                <option value="" />
                {kontoer.kostnad.map((k) => (
                  <option key={k.id} value={k.id}>
                    {k.nummer} {k.navn}
                  </option>
                ))}
              </select>
            </label>
            <label className="felt">
              <span>Bankkonto *</span>
              <select className="input" value={bankkonto ?? ''} onChange={(e) => settBankkonto(idFra(e.target.value))}>
                <option value="" />
                {kontoer.bank.map((k) => (
                  <option key={k.id} value={k.id}>
                    {k.nummer} {k.navn}
                  </option>
                ))}
              </select>
            </label>
            {kontoer.prosjekter.length > 0 && (
              <label className="felt">
                <span>Prosjekt (valgfri)</span>
                <select className="input" value={prosjekt ?? ''} onChange={(e) => settProsjekt(idFra(e.target.value))}>
                  <option value="">(ingen)</option>
                  {kontoer.prosjekter.map((p) => (
                    <option key={p.id} value={p.id}>
                      {p.navn}
                    </option>
                  ))}
                </select>
              </label>
            )}
            {visning.status === 'laster' && (
              <div role="status">
                <Fremdriftslinje stand={null} tekst="Lager forhåndsvisning" />
              </div>
            )}
            {visning.status === 'feil' && <Feilboks melding={visning.melding} />}
            {visning.status === 'ferdig' && (
              <>
                <p data-testid="materialkost-valgt">
                  {valgteRader.length} av {rader.length} rader valgt · Total:{' '}
                  {formater.heleKroner(sumOre(valgteRader.map((r) => r.belop)))}
                </p>
                <div className="dialog-knapper">
                  <button type="button" className="btn-secondary" onClick={() => settFravalgte(new Set())}>
                    Velg alle
                  </button>
                  <button
                    type="button"
                    className="btn-secondary"
                    onClick={() => settFravalgte(new Set(rader.map((r) => r.linjenr)))}
                  >
                    Fjern alle
                  </button>
                </div>
                <Meldingsliste
                  tittel={`${visning.data.hoppetOver.length} rader hoppet over:`}
                  meldinger={visning.data.hoppetOver.map((h) => `Linje ${h.linjenr}: ${h.aarsak}`)}
                  antall={5}
                  rest={til}
                  klasse="meldingsliste--advarsel"
                />
                <table className="linjetabell import-tabell">
                  <thead>
                    <tr>
                      <th />
                      <th>Dato</th>
                      <th>Beskrivelse</th>
                      <th className="tall">MVA</th>
                      <th className="tall">Beløp</th>
                    </tr>
                  </thead>
                  <tbody>
                    {rader.map((r) => (
                      <tr
                        key={r.linjenr}
                        className={fravalgte.has(r.linjenr) ? 'uvalgt' : ''}
                        data-testid="materialkost-rad"
                      >
                        <td>
                          <input
                            type="checkbox"
                            checked={!fravalgte.has(r.linjenr)}
                            onChange={() => veksle(r.linjenr)}
                          />
                        </td>
                        <td>{formater.datoKort(r.dato)}</td>
                        <td>{r.beskrivelse}</td>
                        <td className="tall">
                          {r.mva.startsWith('-') || r.mva === '0' ? '—' : formater.tall(r.mva, 0)}
                        </td>
                        <td className="tall">{formater.heleKroner(r.belop)}</td>
                      </tr>
                    ))}
                  </tbody>
                </table>
              </>
            )}
          </>
        )
      }
      kanImportere={() => valgteRader.length > 0}
      importerKnapp={() => `Importer ${valgteRader.length} bilag`}
      annenKildeKnapp="Velg annen fil"
      importer={(data) =>
        dataImport.importerMaterialkost(
          data,
          // The import button is on only with a preview, which needs the columns.
          kolonner!,
          valgteRader.map((r) => r.linjenr),
          kostnadskonto,
          bankkonto,
          prosjekt,
        )
      }
      importererTekst={() => 'Importerer'}
      resultat={(resultat) => (
        <>
          <p>{resultat.antallOpprettet} bilag opprettet</p>
          {resultat.antallFantes > 0 && <p>{resultat.antallFantes} bilag fantes fra før</p>}
          <Meldingsliste
            tittel={`${resultat.feil.length} feilet:`}
            meldinger={resultat.feil}
            antall={5}
            rest={til}
            klasse="meldingsliste--feil"
          />
        </>
      )}
    />
  );
}
