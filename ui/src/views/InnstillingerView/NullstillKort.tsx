import { useEffect, useRef, useState } from 'react';
import { BEKREFTELSESORD, nullstilling } from '../../data/nullstilling';
import { feiltekst } from '../../data/feiltekst';

type Handling = keyof typeof BEKREFTELSESORD;

const HANDLINGER: { id: Handling; tittel: string; beskrivelse: string; kjor: (ord: string) => Promise<string> }[] = [
  {
    id: 'ib',
    tittel: 'Nullstill inngående saldoer',
    beskrivelse: 'Setter alle kontoer sin inngående saldo til 0. Beholder kontoplan og aktivering.',
    kjor: async (ord) => `${await nullstilling.nullstillIngåendeSaldoer(ord)} kontoer fikk IB nullstilt`,
  },
  {
    id: 'bilag',
    tittel: 'Slett alle bilag',
    beskrivelse: 'Sletter alle bilag, bilagslinjer og kvitteringer (også fra papirkurv).',
    kjor: async (ord) => {
      const r = await nullstilling.slettAlleBilag(ord);
      return `${r.bilag} bilag og ${r.vedlegg} vedlegg slettet`;
    },
  },
  {
    id: 'fakturaer',
    tittel: 'Slett alle fakturaer',
    beskrivelse: 'Sletter alle fakturaer og fakturalinjer. Tilhørende bokførte bilag beholdes.',
    kjor: async (ord) => `${await nullstilling.slettAlleFakturaer(ord)} fakturaer slettet`,
  },
  {
    id: 'kunder',
    tittel: 'Slett alle kunder',
    beskrivelse: 'Sletter alle kunder. Fakturaene deres beholdes, uten kunde.',
    kjor: async (ord) => `${await nullstilling.slettAlleKunder(ord)} kunder slettet`,
  },
  {
    id: 'kontoplan',
    tittel: 'Tilbakestill kontoplan',
    beskrivelse: 'Setter aktive kontoer tilbake til Norsk Standard Kontoplan-default. Sletter ikke kontoer.',
    kjor: async (ord) => {
      await nullstilling.nullstillKontoaktivering(ord);
      return 'Kontoplan tilbakestilt til standard';
    },
  },
  {
    id: 'alt',
    tittel: '🚨 Nullstill ALT (regnskap + IB + kunder)',
    beskrivelse:
      'Sletter bilag, vedlegg, fakturaer, kunder, og setter alle inngående saldoer til 0. Beholder kontoplan, firma-info og tilpasninger.',
    kjor: async (ord) => {
      const r = await nullstilling.nullstillAlt(ord);
      return `Nullstilt: ${r.ib} IB, ${r.bilag} bilag, ${r.vedlegg} vedlegg, ${r.fakturaer} fakturaer, ${r.kunder} kunder`;
    },
  },
];

const TILBAKE_MS = 3000;

/** Six destructive actions, each behind the word the owner must type exactly; at most one active. */
export function NullstillKort({ onFerdig }: { onFerdig: () => void }) {
  const [aapen, settAapen] = useState(false);
  const [aktiv, settAktiv] = useState<Handling | null>(null);
  const [ord, settOrd] = useState('');
  const [kjorer, settKjorer] = useState(false);
  const [utfall, settUtfall] = useState<{ ok: boolean; tekst: string } | null>(null);
  const tidtaker = useRef<ReturnType<typeof setTimeout>>();
  useEffect(() => () => clearTimeout(tidtaker.current), []);

  function velg(id: Handling | null) {
    clearTimeout(tidtaker.current);
    settAktiv(id);
    settOrd('');
    settUtfall(null);
  }

  async function utfor(h: (typeof HANDLINGER)[number]) {
    if (ord !== BEKREFTELSESORD[h.id] || kjorer) return;
    settKjorer(true);
    try {
      const tekst = await h.kjor(ord);
      settUtfall({ ok: true, tekst });
      settOrd('');
      tidtaker.current = setTimeout(() => velg(null), TILBAKE_MS);
      onFerdig();
    } catch (e) {
      settUtfall({ ok: false, tekst: feiltekst(e) });
    } finally {
      settKjorer(false);
    }
  }

  return (
    <div className="card innstillinger-kort nullstill-kort" data-kort="nullstill">
      <div className="innstillinger-korthode">
        <h3>NULLSTILL</h3>
        <button type="button" className="btn-secondary" onClick={() => settAapen(!aapen)}>
          {aapen ? 'Skjul' : 'Vis'}
        </button>
      </div>
      {aapen && (
        <>
          <p className="dempet">
            Disse handlingene er destruktive og kan ikke angres. Brukes hovedsakelig under testing eller når du vil
            starte regnskapet helt på nytt.
          </p>
          {HANDLINGER.map((h) => {
            const ordet = BEKREFTELSESORD[h.id];
            if (aktiv !== h.id)
              return (
                <div key={h.id} className="nullstill-handling" data-handling={h.id}>
                  <div>
                    <strong>{h.tittel}</strong>
                    <p className="dempet">{h.beskrivelse}</p>
                  </div>
                  <button type="button" className="btn-secondary" onClick={() => velg(h.id)}>
                    Utfør...
                  </button>
                </div>
              );
            return (
              <div key={h.id} className="nullstill-handling nullstill-handling--aktiv" data-handling={h.id}>
                {utfall?.ok ? (
                  <p className="innstillinger-ok" role="status">{`✓ ${utfall.tekst}`}</p>
                ) : (
                  <div>
                    <strong>{`⚠️ ${h.tittel}`}</strong>
                    <p className="dempet">{h.beskrivelse}</p>
                    <label>
                      {'Skriv '}
                      <strong>{`«${ordet}»`}</strong>
                      {' for å bekrefte:'}
                      <input
                        className="input"
                        value={ord}
                        placeholder={ordet}
                        autoFocus
                        onChange={(e) => settOrd(e.target.value)}
                      />
                    </label>
                    <div className="innstillinger-knapperad">
                      <button type="button" className="btn-secondary" onClick={() => velg(null)}>
                        Avbryt
                      </button>
                      <button
                        type="button"
                        className="btn-primary nullstill-utfor"
                        disabled={ord !== ordet || kjorer}
                        onClick={() => utfor(h)}
                      >
                        Utfør
                      </button>
                    </div>
                    {utfall && !utfall.ok && (
                      <p className="innstillinger-feiltekst" role="alert">{`Feil: ${utfall.tekst}`}</p>
                    )}
                  </div>
                )}
              </div>
            );
          })}
        </>
      )}
    </div>
  );
}
