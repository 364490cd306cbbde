// "Importer materialkost": a purchase history from a building-supply chain, one posted voucher
// per purchase line. The page reads the file the owner picks and sends it to the core, which
// guesses the columns, builds the preview and posts the rows the owner keeps selected.
import { useEffect, useState } from 'react';
import {
  dataImport,
  type MaterialkostFil,
  type MaterialkostForhaandsvisning,
  type MaterialkostKolonner,
  type MaterialkostResultat,
} from '../../data/dataImport';
import { privatBevegelse } from '../../data/bilagTjeneste';
import { kontoDb, type Konto } from '../../data/kontoDb';
import { prosjektDb, type Prosjekt } from '../../data/prosjektDb';
import type { Base64 } from '../../data/verdier';
import { Dialogramme } from '../../dialoger/Dialogramme';
import { lesSomBase64 } from '../../data/lagring';
import { sumOre } from '../../widgets/desimal';
import { Feilboks } from '../../widgets/Feilboks';
import { Fremdriftslinje } from '../../widgets/Fremdriftslinje';
import { useJobb } from '../../widgets/useJobb';
import { formater } from '../../widgets/formater';
import { LukkKnapp } from '../../widgets/LukkKnapp';
import { Meldingsliste } from '../../widgets/Meldingsliste';
import '../../widgets/import.css';
import { feiltekst } from '../../data/feiltekst';

type Steg = 1 | 2 | 3 | 4;

const FELTER: { felt: keyof MaterialkostKolonner; etikett: string }[] = [
  { felt: 'datoKolonne', etikett: 'Dato *' },
  { felt: 'beskrivelseKolonne', etikett: 'Beskrivelse *' },
  { felt: 'belopKolonne', etikett: 'Beløp (brutto) *' },
  { felt: 'mvaKolonne', etikett: 'MVA-beløp (valgfri)' },
];

const til = (n: number) => `… og ${n} til`;
const idFra = (v: string) => (v === '' ? null : Number(v));

export function MaterialkostImportModal({ onLukk, onFerdig }: { onLukk: () => void; onFerdig: () => void }) {
  const [steg, settSteg] = useState<Steg>(1);
  const [feil, settFeil] = useState<string | null>(null);
  const [data, settData] = useState<Base64>('');
  const [fil, settFil] = useState<MaterialkostFil | null>(null);
  const [kolonner, settKolonner] = useState<MaterialkostKolonner | null>(null);
  const [kostnadskontoer, settKostnadskontoer] = useState<Konto[]>([]);
  const [bankkontoer, settBankkontoer] = useState<Konto[]>([]);
  const [prosjekter, settProsjekter] = useState<Prosjekt[]>([]);
  const [kostnadskonto, settKostnadskonto] = useState<number | null>(null);
  const [bankkonto, settBankkonto] = useState<number | null>(null);
  const [prosjekt, settProsjekt] = useState<number | null>(null);
  const [visning, settVisning] = useState<MaterialkostForhaandsvisning | null>(null);
  const [valgte, settValgte] = useState<Set<number>>(new Set());
  const [resultat, settResultat] = useState<MaterialkostResultat | null>(null);
  // The file is read and the preview built by the core from the bytes the page holds: a busy bar
  // meanwhile, the window free.
  const [analyserer, settAnalyserer] = useState<string | null>(null);

  useEffect(() => {
    Promise.all([kontoDb.etterFormaal(), prosjektDb.aktive(), privatBevegelse.bankkontoer()])
      .then(([k, p, b]) => {
        settKostnadskontoer(k.kostnad);
        settProsjekter(p);
        settKostnadskonto(k.kostnad.find((x) => x.nummer === 4000)?.id ?? null);
        // The core lists its standard bank account first.
        settBankkontoer(b);
        settBankkonto(b[0]?.id ?? null);
      })
      .catch((e) => settFeil(feiltekst(e)));
  }, []);

  async function lesFil(valgt: File | undefined) {
    if (!valgt) return;
    settFeil(null);
    settAnalyserer('Leser filen');
    try {
      const innhold = await lesSomBase64(valgt);
      const lest = await dataImport.materialkostKolonner(innhold);
      settData(innhold);
      settFil(lest);
      settKolonner({
        datoKolonne: lest.datoKolonne,
        beskrivelseKolonne: lest.beskrivelseKolonne,
        belopKolonne: lest.belopKolonne,
        mvaKolonne: lest.mvaKolonne,
      });
      settSteg(2);
    } catch (e) {
      settFeil(feiltekst(e));
    } finally {
      settAnalyserer(null);
    }
  }

  async function forhaandsvis() {
    if (!kolonner || analyserer) return;
    settFeil(null);
    settAnalyserer('Lager forhåndsvisning');
    try {
      const v = await dataImport.materialkostForhaandsvisning(data, kolonner);
      settVisning(v);
      settValgte(new Set(v.rader.map((r) => r.linjenr)));
      settSteg(3);
    } catch (e) {
      settFeil(feiltekst(e));
    } finally {
      settAnalyserer(null);
    }
  }

  // The posting runs as a job of the core: progress while it runs, the result even if the dialog was reopened.
  const jobb = useJobb<MaterialkostResultat>('materialkostimport', (utfall) => {
    if (!utfall.ok) return settFeil(utfall.feil);
    settResultat(utfall.svar);
    settSteg(4);
  });
  const importerer = jobb.kjorer;

  function importer() {
    if (!kolonner || !visning) return;
    settFeil(null);
    const linjer = visning.rader.filter((r) => valgte.has(r.linjenr)).map((r) => r.linjenr);
    void jobb.start(() => dataImport.importerMaterialkost(data, kolonner, linjer, kostnadskonto, bankkonto, prosjekt));
  }

  const veksle = (linjenr: number) =>
    settValgte((gamle) => {
      const nye = new Set(gamle);
      if (!nye.delete(linjenr)) nye.add(linjenr);
      return nye;
    });

  const eksempel = (i: number) => {
    const v = fil?.eksempel[i];
    return v === undefined ? '' : ` — eks: "${v.slice(0, 40)}"`;
  };
  const valgteRader = visning?.rader.filter((r) => valgte.has(r.linjenr)) ?? [];

  return (
    <Dialogramme etikett="Importer materialkost" ulagret={false} onLukk={onLukk}>
      <header className="dialog-hode">
        <h2>Importer materialkost{steg === 2 || steg === 3 ? ` · Steg ${steg} av 3` : ''}</h2>
        <LukkKnapp onLukk={onLukk} />
      </header>
      <div className="dialog-innhold">
        <Feilboks melding={feil} />
        {analyserer && (
          <div role="status">
            <Fremdriftslinje stand={null} tekst={analyserer} />
          </div>
        )}
        {steg === 1 && (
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
                disabled={analyserer !== null}
                onChange={(e) => lesFil(e.target.files?.[0])}
              />
            </label>
          </>
        )}
        {steg === 2 && fil && kolonner && (
          <>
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
                  onChange={(e) => settKolonner({ ...kolonner, [felt]: idFra(e.target.value) })}
                >
                  <option value="">(ikke i bruk)</option>
                  {fil.headers.map((h, i) => (
                    <option key={i} value={i}>
                      {h}
                      {eksempel(i)}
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
                {kostnadskontoer.map((k) => (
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
                {bankkontoer.map((k) => (
                  <option key={k.id} value={k.id}>
                    {k.nummer} {k.navn}
                  </option>
                ))}
              </select>
            </label>
            {prosjekter.length > 0 && (
              <label className="felt">
                <span>Prosjekt (valgfri)</span>
                <select className="input" value={prosjekt ?? ''} onChange={(e) => settProsjekt(idFra(e.target.value))}>
                  <option value="">(ingen)</option>
                  {prosjekter.map((p) => (
                    <option key={p.id} value={p.id}>
                      {p.navn}
                    </option>
                  ))}
                </select>
              </label>
            )}
            <div className="dialog-knapper">
              <button
                type="button"
                className="btn-secondary"
                disabled={analyserer !== null}
                onClick={() => settSteg(1)}
              >
                Tilbake
              </button>
              <button type="button" className="btn-primary" disabled={analyserer !== null} onClick={forhaandsvis}>
                Neste: forhåndsvisning
              </button>
            </div>
          </>
        )}
        {steg === 3 && visning && (
          <>
            <p data-testid="materialkost-valgt">
              {valgteRader.length} av {visning.rader.length} rader valgt · Total:{' '}
              {formater.heleKroner(sumOre(valgteRader.map((r) => r.belop)))}
            </p>
            <div className="dialog-knapper">
              <button
                type="button"
                className="btn-secondary"
                onClick={() => settValgte(new Set(visning.rader.map((r) => r.linjenr)))}
              >
                Velg alle
              </button>
              <button type="button" className="btn-secondary" onClick={() => settValgte(new Set())}>
                Fjern alle
              </button>
            </div>
            <Meldingsliste
              tittel={`${visning.hoppetOver.length} rader hoppet over:`}
              meldinger={visning.hoppetOver.map((h) => `Linje ${h.linjenr}: ${h.aarsak}`)}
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
                {visning.rader.map((r) => (
                  <tr key={r.linjenr} className={valgte.has(r.linjenr) ? '' : 'uvalgt'} data-testid="materialkost-rad">
                    <td>
                      <input type="checkbox" checked={valgte.has(r.linjenr)} onChange={() => veksle(r.linjenr)} />
                    </td>
                    <td>{formater.datoKort(r.dato)}</td>
                    <td>{r.beskrivelse}</td>
                    <td className="tall">{r.mva.startsWith('-') || r.mva === '0' ? '—' : formater.tall(r.mva, 0)}</td>
                    <td className="tall">{formater.heleKroner(r.belop)}</td>
                  </tr>
                ))}
              </tbody>
            </table>
            <div className="dialog-knapper">
              <button type="button" className="btn-secondary" onClick={() => settSteg(2)}>
                Tilbake
              </button>
              <button
                type="button"
                className="btn-primary"
                disabled={valgteRader.length === 0 || importerer}
                onClick={importer}
              >
                {importerer ? 'Importerer…' : `Importer ${valgteRader.length} bilag`}
              </button>
            </div>
          </>
        )}
        {importerer && <Fremdriftslinje stand={jobb.stand} tekst="Importerer" enhet="bilag" />}
        {steg === 4 && resultat && (
          <div data-testid="import-ferdig">
            <p>{resultat.antallOpprettet} bilag opprettet</p>
            {resultat.antallFantes > 0 && <p>{resultat.antallFantes} bilag fantes fra før</p>}
            <Meldingsliste
              tittel={`${resultat.feil.length} feilet:`}
              meldinger={resultat.feil}
              antall={5}
              rest={til}
              klasse="meldingsliste--feil"
            />
            <div className="dialog-knapper">
              <button type="button" className="btn-primary" onClick={onFerdig}>
                Ferdig
              </button>
            </div>
          </div>
        )}
      </div>
    </Dialogramme>
  );
}
