import { useState } from 'react';
import type { Prosjekt } from '../../data/prosjektDb';
import { prosjekter } from '../../data/prosjekter';
import type { Timeregistrering } from '../../data/timeregistreringDb';
import { AvbrytKnapp, Dialogramme } from '../../dialoger/Dialogramme';
import { Felt } from '../../dialoger/Felt';
import { Feilboks } from '../../widgets/Feilboks';
import { useIDag } from '../../widgets/useIDag';
import { useLagring } from '../../widgets/useLagring';

interface Props {
  prosjekt: Prosjekt;
  /** The entry to edit; a new one without it. */
  time: Timeregistrering | null;
  onLukk: () => void;
  onLagret: () => void;
}

const erOverNull = (tekst: string) => Number(tekst) > 0;

/** Logs hours on a project, or edits an unbilled entry. */
export function TimerModal({ prosjekt, time, onLukk, onLagret }: Props) {
  const [dato, settDato] = useState(time?.dato ?? '');
  const [timer, settTimer] = useState(time?.timer ?? '');
  const [timepris, settTimepris] = useState(time ? time.timeprisKr : (prosjekt.standardTimeprisKr ?? ''));
  const [beskrivelse, settBeskrivelse] = useState(time?.beskrivelse ?? '');
  const [fakturafri, settFakturafri] = useState(time?.fakturafri ?? false);
  const {
    feil,
    lagrer,
    lagre: lagreTime,
  } = useLagring(
    () =>
      prosjekter.lagreTime({
        id: time?.id ?? null,
        prosjektId: prosjekt.id,
        dato,
        timer,
        timeprisKr: timepris,
        beskrivelse,
        fakturafri,
      }),
    onLagret,
  );

  useIDag((iDag) => settDato((d) => d || iDag));

  const kanLagre = erOverNull(timer) && !lagrer;
  const tittel = time ? 'Rediger timer' : 'Logg timer';

  const lagre = () => {
    if (kanLagre) void lagreTime();
  };

  return (
    <Dialogramme tittel={tittel} className="timer-modal" onLukk={onLukk} onEnter={lagre}>
      <div className="dialog-innhold">
        <div className="prosjekt-felter">
          <Felt etikett="Dato">
            <input type="date" className="input" value={dato} onChange={(e) => settDato(e.target.value)} />
          </Felt>
          <Felt etikett="Timer *">
            <input
              type="number"
              className="input"
              step="0.25"
              min="0"
              placeholder="2.5"
              autoFocus
              value={timer}
              onChange={(e) => settTimer(e.target.value)}
            />
          </Felt>
        </div>
        <Felt
          etikett={`Timepris (kr) ${prosjekt.standardTimeprisKr !== null ? '— foreslått fra prosjekt' : ''}`.trim()}
          hint={fakturafri ? 'Fakturafri — pris er ikke relevant.' : undefined}
          bred
        >
          <input
            type="number"
            className="input"
            min="0"
            disabled={fakturafri}
            value={timepris}
            onChange={(e) => settTimepris(e.target.value)}
          />
        </Felt>
        <Felt etikett="Beskrivelse" bred>
          <textarea
            className="input"
            rows={2}
            placeholder="Hva ble gjort? (vises på fakturalinjen)"
            value={beskrivelse}
            onChange={(e) => settBeskrivelse(e.target.value)}
          />
        </Felt>
        <label className="timer-avkryssing">
          <input type="checkbox" checked={fakturafri} onChange={(e) => settFakturafri(e.target.checked)} />
          <span>
            Fakturafri (garantiarbeid/reklamasjon)
            <span className="felt-hint"> Telles i totale prosjekt-timer, men ekskluderes fra fakturering.</span>
          </span>
        </label>

        <Feilboks melding={feil} />

        <div className="dialog-knapper">
          <AvbrytKnapp disabled={lagrer} onAvbryt={onLukk} />
          <button type="button" className="btn-primary" disabled={!kanLagre} onClick={lagre}>
            {time ? 'Lagre' : 'Logg'}
          </button>
        </div>
      </div>
    </Dialogramme>
  );
}
