import { useEffect, useRef, useState } from 'react';
import type { Skjemalinje } from '../../data/bilagTjeneste';
import { kvitteringer, type Lesefremdrift, type LestKvittering } from '../../data/kvitteringer';
import { lesSomBase64 } from '../../data/lagring';
import { feiltekst } from '../../data/feiltekst';

// The core reads on a worker thread of its own; the form asks how far it has come this often.
const POLLEINTERVALL_MS = 250;

const avbryt = (jobbId: number) => {
  kvitteringer.avbryt(jobbId).catch(() => undefined);
};

export interface Kvitteringslesing {
  leser: boolean;
  fremdrift: Lesefremdrift | null;
  status: string | null;
  lukkStatus: () => void;
  /** Stops the reading (in the core too); the form keeps what the owner has typed. */
  stopp: () => void;
}

export const KVITTERING_LESES = 'Leser kvitteringen. Du kan fylle ut bilaget selv mens du venter.';
export const LESING_STOPPET = 'Lesingen er stoppet. Fyll ut bilaget selv.';

/**
 * Reads `fil` once it is set: the bytes go to the core, which answers with the fields and the
 * form's lines (sent with each poll, so what the owner typed meanwhile is kept) filled in. A
 * reading the form stops waiting for (the dialog closed, another file) is cancelled in the core.
 */
export function useKvitteringslesing(
  fil: File | null,
  linjer: () => Skjemalinje[],
  onLest: (lest: LestKvittering) => void,
): Kvitteringslesing {
  const [leser, settLeser] = useState(false);
  const [fremdrift, settFremdrift] = useState<Lesefremdrift | null>(null);
  const [status, settStatus] = useState<string | null>(null);
  const hent = useRef({ linjer, onLest });
  hent.current = { linjer, onLest };
  const stoppRef = useRef<() => void>(() => undefined);

  useEffect(() => {
    if (!fil) return;
    let aktiv = true;
    let jobb: number | null = null;
    settLeser(true);
    settFremdrift(null);
    settStatus(KVITTERING_LESES);
    const vent = () => new Promise((r) => setTimeout(r, POLLEINTERVALL_MS));
    (async () => {
      try {
        const { jobbId } = await kvitteringer.les(fil.name, fil.type, await lesSomBase64(fil));
        // Closed while the bytes were on their way: the cleanup had no job to cancel yet.
        if (!aktiv) return avbryt(jobbId);
        jobb = jobbId;
        for (;;) {
          if (!aktiv) return;
          const s = await kvitteringer.status(jobbId, hent.current.linjer());
          if (!aktiv) return;
          if (s.ferdig) {
            jobb = null;
            hent.current.onLest(s);
            settStatus(s.status);
            return;
          }
          settFremdrift(s.fremdrift);
          await vent();
        }
      } catch (e) {
        if (aktiv) settStatus(`OCR-feil: ${feiltekst(e)}`);
      } finally {
        if (aktiv) settLeser(false);
      }
    })();
    const slutt = () => {
      aktiv = false;
      if (jobb !== null) avbryt(jobb);
      jobb = null;
    };
    stoppRef.current = () => {
      if (!aktiv) return;
      slutt();
      settLeser(false);
      settFremdrift(null);
      settStatus(LESING_STOPPET);
    };
    return slutt;
  }, [fil]);

  return { leser, fremdrift, status, lukkStatus: () => settStatus(null), stopp: () => stoppRef.current() };
}
