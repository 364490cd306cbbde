import { useEffect, useState } from 'react';
import { privatBevegelse } from '../../data/bilagTjeneste';
import type { Faktura } from '../../data/fakturaDb';
import type { Konto } from '../../data/kontoDb';
import { AvbrytKnapp, DialogLukkKnapp, Dialogramme } from '../../dialoger/Dialogramme';
import { Felt } from '../../dialoger/Felt';
import { Feilboks } from '../../widgets/Feilboks';
import { formater } from '../../widgets/formater';
import { useIDag } from '../../widgets/useIDag';

const STANDARD_BANKKONTO = 1920;

export interface InnbetalingModalProps {
  faktura: Faktura;
  totalsum: string;
  onLukk: () => void;
  /** Posts the payment; a refusal comes back as a thrown error and is shown here. */
  onRegistrer: (dato: string, bankkonto: number) => Promise<void>;
}

/**
 * "Marker som betalt": the day the money came in (today unless the owner says otherwise, never
 * before the invoice date) and the bank account it came to. The core checks both again.
 */
export function InnbetalingModal({ faktura, totalsum, onLukk, onRegistrer }: InnbetalingModalProps) {
  const [dato, settDato] = useState('');
  const [banker, settBanker] = useState<Konto[]>([]);
  const [bankkonto, settBankkonto] = useState(STANDARD_BANKKONTO);
  const [feil, settFeil] = useState<string | null>(null);
  const [lagrer, settLagrer] = useState(false);

  useIDag((iDag) => settDato((d) => d || (iDag < faktura.fakturadato ? faktura.fakturadato : iDag)));

  // The active accounts 1900–1999; 1920 stays chosen unless the owner picks another.
  useEffect(() => {
    privatBevegelse.bankkontoer().then(
      (b) => {
        settBanker(b);
        if (b.length > 0 && !b.some((k) => k.nummer === STANDARD_BANKKONTO)) settBankkonto(b[0].nummer);
      },
      (e) => settFeil((e as Error).message),
    );
  }, []);

  async function registrer() {
    if (!dato || lagrer) return;
    settLagrer(true);
    settFeil(null);
    try {
      await onRegistrer(dato, bankkonto);
    } catch (e) {
      settFeil((e as Error).message);
      settLagrer(false);
    }
  }

  return (
    <Dialogramme etikett="Marker som betalt" over ulagret={false} onLukk={onLukk} onEnter={() => void registrer()}>
      <header className="dialog-hode">
        <div>
          <h2>Marker som betalt</h2>
          <div className="dempet liten">{`Faktura ${faktura.nummer} · ${formater.kroner(totalsum)}`}</div>
        </div>
        <DialogLukkKnapp onLukk={onLukk} />
      </header>
      <div className="dialog-innhold">
        <Felt etikett="Innbetalingsdato">
          <input
            type="date"
            className="input"
            value={dato}
            min={faktura.fakturadato}
            onChange={(e) => settDato(e.target.value)}
          />
        </Felt>
        {banker.length > 0 && (
          <Felt etikett="Bankkonto">
            <select className="input" value={bankkonto} onChange={(e) => settBankkonto(Number(e.target.value))}>
              {banker.map((k) => (
                <option key={k.nummer} value={k.nummer}>
                  {k.nummer} {k.navn}
                </option>
              ))}
            </select>
          </Felt>
        )}
        <Feilboks melding={feil} />
        <div className="dialog-knapper">
          <AvbrytKnapp disabled={lagrer} onAvbryt={onLukk} />
          <button type="button" className="btn-primary" disabled={!dato || lagrer} onClick={() => void registrer()}>
            {lagrer ? 'Lagrer...' : 'Registrer innbetaling'}
          </button>
        </div>
      </div>
    </Dialogramme>
  );
}
