import { AlertTriangle, PackageOpen, Plus, Smartphone, Trash2, Wallet } from 'lucide-react';
import { useCallback, useEffect, useRef, useState } from 'react';
import { bilagDb, type Bilag } from '../../data/bilagDb';
import { bilagJournal, type Journal } from '../../data/bilagTjeneste';
import NyttBilagModal from '../../dialoger/NyttBilagModal/NyttBilagModal';
import { Sokefelt, snarvei } from '../../widgets/Sokefelt';
import { Feilboks } from '../../widgets/Feilboks';
import { BilagDetalj } from './BilagDetalj';
import { BilagRad } from './BilagRad';
import { HerreloseBilagModal } from './HerreloseBilagModal';
import { MaterialkostImportModal } from './MaterialkostImportModal';
import { PapirkurvModal } from './PapirkurvModal';
import { PrivatBevegelseModal } from './PrivatBevegelseModal';
import { POSTERT_KAN_IKKE_SLETTES } from './regler';
import './bokforing.css';
import { feiltekst } from '../../data/feiltekst';
import { sendVinduhendelse } from '../../shell/vinduhendelser';

const SIDE = 200;

type Dialog = 'nytt' | 'papirkurv' | 'privat' | 'herrelose' | 'materialkost' | null;

export default function BokforingView() {
  const [journal, settJournal] = useState<Journal | null>(null);
  const [feil, settFeil] = useState<string | null>(null);
  const [sok, settSok] = useState('');
  const [antallVist, settAntallVist] = useState(SIDE);
  const [dialog, settDialog] = useState<Dialog>(null);
  const [detalj, settDetalj] = useState<Bilag | null>(null);

  const siste = useRef(0);

  // The core runs the search; only the reply to the latest request is shown.
  const last = useCallback(() => {
    const nr = ++siste.current;
    bilagJournal
      .hent(sok)
      .then((j) => {
        if (nr !== siste.current) return;
        settJournal(j);
        settFeil(null);
      })
      .catch((e) => nr === siste.current && settFeil(feiltekst(e)));
  }, [sok]);
  useEffect(last, [last]);

  const treff = journal?.bilag ?? [];

  function slettFraRad(b: Bilag) {
    if (b.postert) {
      window.alert(POSTERT_KAN_IKKE_SLETTES);
      return;
    }
    const spm = `Flytte bilag ${b.nummer} til papirkurven?\n\n${b.beskrivelse}\n\nDu kan gjenopprette det senere fra papirkurven.`;
    if (!window.confirm(spm)) return;
    bilagDb
      .slett(b.id)
      .then(last)
      .catch((e) => settFeil(feiltekst(e)));
  }

  const totalt = journal?.antall ?? 0;
  const soker = sok.trim() !== '';

  return (
    <div className="visning visning-kolonne">
      <header className="visning-hode">
        <div>
          <h1 className="visning-tittel">Bokføring</h1>
          <p className="dempet liten" data-testid="antall-bilag">
            {soker ? `${treff.length} av ${totalt} bilag` : `${totalt} bilag totalt`}
          </p>
        </div>
        <div className="bokforing-knapper">
          {journal && journal.antallSlettede > 0 && (
            <button
              type="button"
              className="btn-secondary"
              title="Vis papirkurv"
              onClick={() => settDialog('papirkurv')}
            >
              <Trash2 size={14} aria-hidden /> Papirkurv ({journal.antallSlettede})
            </button>
          )}
          <button type="button" className="btn-secondary" onClick={() => settDialog('materialkost')}>
            <PackageOpen size={14} aria-hidden /> Importer materialkost
          </button>
          <button type="button" className="btn-secondary" onClick={() => settDialog('privat')}>
            <Wallet size={14} aria-hidden /> Privatuttak / -innskudd
          </button>
          <button
            type="button"
            className="btn-secondary"
            title="Generer QR-kode og ta bilde med telefonen"
            onClick={() => sendVinduhendelse('aapneMobilKvittering')}
          >
            <Smartphone size={14} aria-hidden /> Send fra mobil
          </button>
          <button type="button" className="btn-primary" title={snarvei('N')} onClick={() => settDialog('nytt')}>
            <Plus size={14} aria-hidden /> Nytt bilag
          </button>
        </div>
      </header>

      <Sokefelt
        verdi={sok}
        plassholder={`Søk i bilag (${snarvei('F')})`}
        onEndre={(v) => {
          settSok(v);
          settAntallVist(SIDE);
        }}
        onNy={() => settDialog('nytt')}
      />

      {journal && journal.antallHerreloese > 0 && (
        <div className="herrelos-banner" role="status">
          <AlertTriangle size={18} aria-hidden />
          <div>
            <strong>{journal.antallHerreloese} bilag uten konto på en eller flere linjer</strong>
            <div className="liten">Disse gir feil skattemelding til de rettes. Klikk for å rette dem.</div>
          </div>
          <button type="button" className="btn-primary" onClick={() => settDialog('herrelose')}>
            Rett nå
          </button>
        </div>
      )}

      <Feilboks melding={feil} />

      {!journal && !feil && <p className="dempet">Laster bilag...</p>}
      {journal && totalt === 0 && (
        <div className="tom-liste">
          <strong>Ingen bilag enda</strong>
          <span className="dempet">Klikk «Nytt bilag» for å registrere ditt første bilag</span>
        </div>
      )}
      {journal && totalt > 0 && treff.length === 0 && (
        <div className="tom-liste">
          <strong>Ingen bilag matcher «{sok.trim()}»</strong>
          <button type="button" className="btn-secondary" onClick={() => settSok('')}>
            Tøm søk
          </button>
        </div>
      )}

      <div className="bilag-liste">
        {treff.slice(0, antallVist).map((r) => (
          <BilagRad
            key={r.bilag.id}
            bilag={r.bilag}
            bev={r.bev}
            vedleggAntall={r.vedleggAntall}
            onKlikk={() => settDetalj(r.bilag)}
            onSlett={() => slettFraRad(r.bilag)}
          />
        ))}
      </div>
      {treff.length > antallVist && (
        <button type="button" className="btn-secondary vis-flere" onClick={() => settAntallVist((n) => n + SIDE)}>
          Vis flere ({treff.length - antallVist} til)
        </button>
      )}

      {dialog === 'nytt' && (
        <NyttBilagModal
          initialFil={null}
          onLukk={() => settDialog(null)}
          onLagret={() => {
            settDialog(null);
            last();
          }}
        />
      )}
      {dialog === 'papirkurv' && (
        <PapirkurvModal
          onLukk={() => {
            settDialog(null);
            last();
          }}
        />
      )}
      {dialog === 'privat' && (
        <PrivatBevegelseModal
          onLukk={() => settDialog(null)}
          onLagret={() => {
            settDialog(null);
            last();
          }}
        />
      )}
      {dialog === 'materialkost' && (
        <MaterialkostImportModal
          onLukk={() => settDialog(null)}
          onFerdig={() => {
            settDialog(null);
            last();
          }}
        />
      )}
      {dialog === 'herrelose' && (
        <HerreloseBilagModal
          onLukk={() => {
            settDialog(null);
            last();
          }}
          onRettet={last}
        />
      )}
      {detalj && (
        <BilagDetalj
          bilag={detalj}
          onLukk={() => {
            settDetalj(null);
            last();
          }}
          onSlettet={() => {
            settDetalj(null);
            last();
          }}
        />
      )}
    </div>
  );
}
