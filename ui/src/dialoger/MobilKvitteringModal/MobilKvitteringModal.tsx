import { Loader2 } from 'lucide-react';
import { useEffect, useRef, useState } from 'react';
import { mobilKvittering } from '../../data/kvitteringer';
import type { MobilKvitteringModalProps } from '../dialogProps';
import { Dialogramme } from '../Dialogramme';
import './mobilKvittering.css';
import { feiltekst } from '../../data/feiltekst';
import { useSisteSvar } from '../../widgets/useSisteSvar';

const POLLEINTERVALL_MS = 3000;
const OVERLEVERING_MS = 500;

type Mottak = 'venter' | 'mottar' | 'ferdig';

function somFil(data: string, filnavn: string, mimeType: string): File {
  const binaer = atob(data);
  const bytes = new Uint8Array(binaer.length);
  for (let i = 0; i < binaer.length; i++) bytes[i] = binaer.charCodeAt(i);
  return new File([bytes], filnavn || 'kvittering.jpg', { type: mimeType || 'image/jpeg' });
}

/** "Send fra mobil": an upload slot at the vendor's relay as a QR code, polled until a receipt arrives. */
export default function MobilKvitteringModal({ onLukk, onKvitteringMottatt }: MobilKvitteringModalProps) {
  const [start, settStart] = useState<{ opplastingsUrl: string; qrBilde: string } | null>(null);
  const [feil, settFeil] = useState<string | null>(null);
  const [mottak, settMottak] = useState<Mottak>('venter');
  const underveis = useRef(false);
  const ferdig = useRef(false);
  const mottatt = useRef(onKvitteringMottatt);
  mottatt.current = onKvitteringMottatt;

  useSisteSvar(() => mobilKvittering.start(), [], {
    svar: settStart,
    feil: (melding) => settFeil(melding.startsWith('Kunne ikke starte sesjon: ') ? melding : `Feil: ${melding}`),
  });

  useEffect(() => {
    if (!start) return;
    // A poll under way when the dialog closes runs to its end; a receipt it fetched is still handed on.
    async function poll() {
      if (underveis.current || ferdig.current) return;
      underveis.current = true;
      try {
        const { kvitteringer } = await mobilKvittering.sjekk();
        const forste = kvitteringer[0];
        if (!forste) return;
        settMottak('mottar');
        try {
          const k = await mobilKvittering.hent(forste.id, forste.filnavn);
          const fil = somFil(k.data, k.filnavn, k.mimeType);
          ferdig.current = true;
          settMottak('ferdig');
          setTimeout(() => mottatt.current(fil), OVERLEVERING_MS);
        } catch (e) {
          settFeil(feiltekst(e));
          settMottak('venter');
        }
      } catch (e) {
        console.error('Polling-feil:', e);
      } finally {
        underveis.current = false;
      }
    }
    void poll();
    const tidtaker = setInterval(() => void poll(), POLLEINTERVALL_MS);
    return () => clearInterval(tidtaker);
  }, [start]);

  return (
    <Dialogramme tittel="Send fra mobil" className="mobil-kvittering" onLukk={onLukk}>
      <div className="dialog-innhold mobil-kvittering-innhold">
        {feil && <div className="feilboks">{feil}</div>}
        {!feil && !start && (
          <p>
            <Loader2 size={16} className="snurr" aria-hidden /> Genererer QR-kode...
          </p>
        )}
        {start && mottak !== 'ferdig' && (
          <>
            <img src={start.qrBilde} alt="QR-kode" width={280} height={280} />
            <p>Scan QR-koden med telefonen. Ta bilde av kvitteringen og send.</p>
            {mottak === 'mottar' ? (
              <p>
                <Loader2 size={16} className="snurr" aria-hidden /> Mottar kvittering...
              </p>
            ) : (
              <p className="dempet">Venter på opplasting...</p>
            )}
            <p className="dempet liten mobil-kvittering-url">{start.opplastingsUrl}</p>
          </>
        )}
        {mottak === 'ferdig' && (
          <div>
            <strong>Kvittering mottatt!</strong>
            <p className="dempet">Åpner bilag-skjema...</p>
          </div>
        )}
      </div>
    </Dialogramme>
  );
}
