import { useCallback, useEffect, useState } from 'react';
import { bilagDb, type HerreloestBilag } from '../../data/bilagDb';
import { kontoDb, type Konto } from '../../data/kontoDb';
import { kvitteringer } from '../../data/kvitteringer';
import type { PerId } from '../../data/verdier';
import { formater } from '../../widgets/formater';
import { Feilboks } from '../../widgets/Feilboks';
import { Dialogramme } from '../../dialoger/Dialogramme';
import { feiltekst } from '../../data/feiltekst';

export interface HerreloseBilagModalProps {
  onLukk: () => void;
  onRettet: () => void;
}

interface Tilstand {
  valg: Record<number, number | null>; // line id → chosen account
  retter: boolean;
  feil: string | null;
  rettet: string | null;
}

const beloepEllerStrek = (d: string) => (d === '0' ? '—' : formater.kroner(d));

export function HerreloseBilagModal({ onLukk, onRettet }: HerreloseBilagModalProps) {
  const [bilag, settBilag] = useState<HerreloestBilag[] | null>(null);
  const [kontoer, settKontoer] = useState<Konto[]>([]);
  const [tilstand, settTilstand] = useState<Record<number, Tilstand>>({});
  const [feil, settFeil] = useState<string | null>(null);
  // The account the rules suggest for a line, chosen in advance until the owner picks another.
  const [forslag, settForslag] = useState<PerId<number>>({});

  const last = useCallback(() => {
    Promise.all([bilagDb.finnHerreloese(), kontoDb.alle(), kvitteringer.forslagHerreloese()])
      .then(([b, k, f]) => {
        settBilag(b);
        settKontoer(k);
        settForslag(f);
      })
      .catch((e) => settFeil(feiltekst(e)));
  }, []);
  useEffect(last, [last]);

  const aktive = kontoer.filter((k) => k.aktiv);
  const kontoTekst = (id: number) => {
    const k = kontoer.find((x) => x.id === id);
    return k ? `${k.nummer} ${k.navn}` : `Konto #${id}`;
  };
  const hent = (id: number): Tilstand => tilstand[id] ?? { valg: {}, retter: false, feil: null, rettet: null };
  const valgt = (t: Tilstand, linjeId: number) => (linjeId in t.valg ? t.valg[linjeId] : (forslag[linjeId] ?? null));
  const oppdater = (id: number, endring: Partial<Tilstand>) =>
    settTilstand((t) => ({ ...t, [id]: { ...hent(id), ...t[id], ...endring } }));

  async function rett(h: HerreloestBilag) {
    const t = hent(h.bilag.id);
    oppdater(h.bilag.id, { retter: true, feil: null });
    try {
      const res = await bilagDb.rettHerreloestBilag(
        h.bilag.id,
        h.utenKonto.map((l) => valgt(t, l.id)),
      );
      oppdater(h.bilag.id, {
        retter: false,
        rettet: `Rettet — motbilag ${res.motbilag} (reversering) og ${res.korrigert} (korrekt versjon) er postert.`,
      });
      onRettet();
    } catch (e) {
      oppdater(h.bilag.id, { retter: false, feil: feiltekst(e) });
    }
  }

  const gjenstaar = bilag?.filter((h) => !hent(h.bilag.id).rettet).length ?? 0;

  return (
    <Dialogramme
      tittel="Herreløse bilag"
      undertittel="Disse bilagene har linjer uten konto."
      className="herrelose"
      ulagret={false}
      onLukk={onLukk}
    >
      <div className="dialog-innhold">
        <p className="liten">
          Et beløp uten konto havner ikke på noen post i næringsoppgaven, så
          <strong> skattemeldingen din blir feil</strong> til du retter dem. Velg riktig konto for hver linje under.
          Rettingen lager et motbilag som reverserer originalen og en korrekt versjon — originalen bevares
          (bokføringsloven §4).
        </p>
        <Feilboks melding={feil} />
        {bilag === null && !feil && <p className="dempet">Laster…</p>}
        {bilag?.length === 0 && (
          <div className="tom-liste">
            <strong>Ingen herreløse bilag.</strong>
            <span className="dempet">
              Alle posterte bilag har konto på hver linje. Skattemeldingen er ikke påvirket av manglende kontoer.
            </span>
          </div>
        )}
        {bilag && bilag.length > 0 && <p>{gjenstaar} bilag gjenstår å rette.</p>}
        {bilag?.map((h) => {
          const t = hent(h.bilag.id);
          const alleValgt = h.utenKonto.every((l) => valgt(t, l.id));
          return (
            <div key={h.bilag.id} className="herrelos-bilag">
              <div className="herrelos-hode">
                <strong>{h.bilag.nummer}</strong> <span>{h.bilag.beskrivelse || '—'}</span>{' '}
                <span className="dempet">{formater.datoKort(h.bilag.dato)}</span>
              </div>
              <table className="linjetabell">
                <thead>
                  <tr>
                    <th>Konto</th>
                    <th className="tall">Debet</th>
                    <th className="tall">Kredit</th>
                  </tr>
                </thead>
                <tbody>
                  {h.linjer.map((l) => (
                    <tr key={l.id}>
                      <td>
                        {l.kontoId === null ? (
                          <div className="herrelos-valg">
                            <span className="advarsel">
                              ⚠ Mangler konto{l.beskrivelse ? ` — ${l.beskrivelse}` : ''}
                            </span>
                            <select
                              className="input"
                              value={valgt(t, l.id) ?? ''}
                              disabled={!!t.rettet}
                              onChange={(e) =>
                                oppdater(h.bilag.id, {
                                  valg: { ...t.valg, [l.id]: e.target.value ? Number(e.target.value) : null },
                                })
                              }
                            >
                              <option value="">Velg konto…</option>
                              {aktive.map((k) => (
                                <option key={k.id} value={k.id}>
                                  {k.nummer} {k.navn}
                                </option>
                              ))}
                            </select>
                          </div>
                        ) : (
                          <span>
                            {kontoTekst(l.kontoId)}
                            {l.beskrivelse ? ` (${l.beskrivelse})` : ''}
                          </span>
                        )}
                      </td>
                      <td className="tall">{beloepEllerStrek(l.debet)}</td>
                      <td className="tall">{beloepEllerStrek(l.kredit)}</td>
                    </tr>
                  ))}
                </tbody>
              </table>
              {t.rettet ? (
                <p className="suksess">{t.rettet}</p>
              ) : (
                <button
                  type="button"
                  className="btn-primary"
                  disabled={!alleValgt || t.retter}
                  onClick={() => void rett(h)}
                >
                  {t.retter ? 'Retter…' : 'Rett bilag'}
                </button>
              )}
              <Feilboks melding={t.feil} />
            </div>
          );
        })}
        <div className="dialog-knapper nytt-bilag-knapper">
          <button type="button" className="btn-secondary" onClick={onLukk}>
            Lukk
          </button>
        </div>
      </div>
    </Dialogramme>
  );
}
