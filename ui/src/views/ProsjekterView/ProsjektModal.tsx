import { useEffect, useState } from 'react';
import { kundeDb, type Kunde } from '../../data/kundeDb';
import type { Prosjektstatus } from '../../data/prosjektDb';
import { prosjekter, type ProsjektRad, type Statusantall } from '../../data/prosjekter';
import { AvbrytKnapp, Dialogramme } from '../../dialoger/Dialogramme';
import { Felt } from '../../dialoger/Felt';
import { IdValg } from '../../dialoger/IdValg';
import { Feilboks } from '../../widgets/Feilboks';
import { formater } from '../../widgets/formater';
import { useIDag } from '../../widgets/useIDag';
import { feiltekst } from '../../data/feiltekst';
import { AVBRUTT, useLagring } from '../../widgets/useLagring';

interface Props {
  /** The project to edit; a new one without it. */
  rad: ProsjektRad | null;
  statuser: Statusantall[];
  onLukk: () => void;
  onLagret: (id: number, varNy: boolean) => void;
  onSlettet: () => void;
}

const SLETT_MERKNAD =
  'Bilag og fakturaer som er tagget med dette prosjektet beholdes, men mister prosjekt-tilknytningen.';

/** What a deletion takes with it, said before it happens. */
export const slettMerknad = (antallTimer: number) =>
  antallTimer > 0
    ? `${SLETT_MERKNAD} ${formater.antallAv(antallTimer, 'timeregistrering', 'timeregistreringer')} på prosjektet slettes sammen med det.`
    : SLETT_MERKNAD;

/** The project editor, with the deletion of an existing project behind a question. */
export default function ProsjektModal({ rad, statuser, onLukk, onLagret, onSlettet }: Props) {
  const lagret = rad?.prosjekt;
  const [kunder, settKunder] = useState<Kunde[]>([]);
  const [navn, settNavn] = useState(lagret?.navn ?? '');
  const [kundeId, settKundeId] = useState<number | null>(lagret?.kundeId ?? null);
  const [status, settStatus] = useState<Prosjektstatus>(lagret?.status ?? 'aktiv');
  const [startDato, settStartDato] = useState(lagret?.startDato ?? '');
  const [sluttDato, settSluttDato] = useState(lagret?.sluttDato ?? '');
  const [estimat, settEstimat] = useState(lagret?.estimertPrisKr ?? '');
  const [timepris, settTimepris] = useState(lagret?.standardTimeprisKr ?? '');
  const [notat, settNotat] = useState(lagret?.notat ?? '');
  const { feil, settFeil, lagrer, lagre: arbeid } = useLagring((gjor: () => Promise<unknown>) => gjor());
  const [sletting, settSletting] = useState<{ antallTimer: number } | null>(null);

  useIDag((iDag) => !lagret && settStartDato((d) => d || iDag));
  useEffect(() => {
    kundeDb.alle().then(settKunder, (e) => settFeil(feiltekst(e)));
  }, [settFeil]);

  const kanLagre = navn.trim() !== '' && !lagrer;
  const tittel = lagret ? 'Rediger prosjekt' : 'Nytt prosjekt';

  const lagre = () =>
    kanLagre &&
    arbeid(async () => {
      const id = await prosjekter.lagre({
        id: lagret?.id ?? null,
        navn,
        kundeId,
        status,
        startDato,
        sluttDato,
        estimertPrisKr: estimat,
        standardTimeprisKr: timepris,
        notat,
      });
      onLagret(id, !lagret);
    });

  const sporSlett = () =>
    lagret &&
    arbeid(async () => {
      settSletting({ antallTimer: await prosjekter.antallTimer(lagret.id) });
      return AVBRUTT;
    });

  const slett = () =>
    lagret &&
    arbeid(async () => {
      await prosjekter.slett(lagret.id);
      onSlettet();
    });

  return (
    <Dialogramme tittel={tittel} className="prosjekt-modal" onLukk={onLukk} onEnter={lagre}>
      <div className="dialog-innhold">
        <Felt etikett="Navn *" bred>
          <input
            className="input"
            autoFocus
            placeholder="F.eks. Bad Storgata 5"
            value={navn}
            onChange={(e) => settNavn(e.target.value)}
          />
        </Felt>
        <div className="prosjekt-felter">
          <Felt etikett="Kunde">
            <IdValg valg={kunder} verdi={kundeId} tomTekst="(intern / ingen kunde)" onVelg={settKundeId} />
          </Felt>
          <Felt etikett="Status">
            <select className="input" value={status} onChange={(e) => settStatus(e.target.value as Prosjektstatus)}>
              {statuser.map((s) => (
                <option key={s.verdi} value={s.verdi}>
                  {s.tekst}
                </option>
              ))}
            </select>
          </Felt>
          <Felt etikett="Startdato">
            <input type="date" className="input" value={startDato} onChange={(e) => settStartDato(e.target.value)} />
          </Felt>
          <Felt etikett="Sluttdato">
            <input type="date" className="input" value={sluttDato} onChange={(e) => settSluttDato(e.target.value)} />
          </Felt>
          <Felt etikett="Estimert/tilbudt pris (kr)">
            <input
              type="number"
              className="input"
              placeholder="Brukes til sammenligning"
              value={estimat}
              onChange={(e) => settEstimat(e.target.value)}
            />
          </Felt>
          <Felt etikett="Standard timepris (kr)">
            <input
              type="number"
              className="input"
              placeholder="Fylles inn automatisk ved logging av timer"
              value={timepris}
              onChange={(e) => settTimepris(e.target.value)}
            />
          </Felt>
        </div>
        <Felt etikett="Notat" bred>
          <textarea
            className="input"
            rows={3}
            placeholder="Intern beskrivelse, kontakt-info, spesielle hensyn …"
            value={notat}
            onChange={(e) => settNotat(e.target.value)}
          />
        </Felt>

        <Feilboks melding={feil} />

        {sletting ? (
          <div className="prosjekt-slett-bekreft" role="alert">
            <p>{slettMerknad(sletting.antallTimer)}</p>
            <div className="dialog-knapper">
              <button type="button" className="btn-primary prosjekt-slett" disabled={lagrer} onClick={slett}>
                Ja, slett prosjektet
              </button>
              <button type="button" className="btn-secondary" disabled={lagrer} onClick={() => settSletting(null)}>
                Avbryt
              </button>
            </div>
          </div>
        ) : (
          <div className="dialog-knapper dialog-knapper-spredt">
            <span>
              {lagret && (
                <button type="button" className="btn-secondary" disabled={lagrer} onClick={sporSlett}>
                  Slett prosjekt
                </button>
              )}
            </span>
            <span className="dialog-knapper">
              <AvbrytKnapp disabled={lagrer} onAvbryt={onLukk} />
              <button type="button" className="btn-primary" disabled={!kanLagre} onClick={lagre}>
                {lagret ? 'Lagre' : 'Opprett'}
              </button>
            </span>
          </div>
        )}
      </div>
    </Dialogramme>
  );
}
