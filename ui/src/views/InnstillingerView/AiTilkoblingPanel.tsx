import { Check, Copy, Plug } from 'lucide-react';
import { useEffect, useMemo, useRef, useState } from 'react';
import {
  aiTilkobling,
  mcpKonfigSnutt,
  type McpHeartbeat,
  type McpServerInfo,
  type Tilkoblingsniva,
} from '../../data/aiTilkobling';
import { kopier } from '../../widgets/utklippstavle';
import { formater } from '../../widgets/formater';
import './aiTilkobling.css';
import { feiltekst } from '../../data/feiltekst';

const OPPDATERING_MS = 5000;
const KOPIERT_MS = 2500;

const STATUS: Record<Tilkoblingsniva, { overskrift: string; tekst: (tid: string) => string }> = {
  aktiv: {
    overskrift: 'AI-klienten din er tilkoblet',
    tekst: () => 'Regnskapet er tilgjengelig for assistenten akkurat nå. Prøv å spørre den om noe!',
  },
  sett: {
    overskrift: 'Tilkoblingen virker',
    tekst: (tid) =>
      `Sist kontakt fra AI-klienten: ${formater.tidspunkt(tid)}. Den kobler seg til igjen når du bruker den.`,
  },
  konfigurert: {
    overskrift: 'Konfigurert — venter på første kontakt',
    tekst: () =>
      'Claude Desktop må startes helt på nytt (Ctrl+Q, så åpne igjen) før den ser regnskapet. Statusen her blir grønn i det klienten kobler seg til.',
  },
  ikke: { overskrift: 'Ikke tilkoblet ennå', tekst: () => 'Velg en tilkobling under for å komme i gang.' },
};

const erNiva = (n: unknown): n is Tilkoblingsniva =>
  typeof n === 'string' && Object.prototype.hasOwnProperty.call(STATUS, n);

function Statusboks({ niva, hjerteslag }: { niva: Tilkoblingsniva; hjerteslag: McpHeartbeat | null }) {
  const { overskrift, tekst } = STATUS[niva];
  return (
    <div className={`ai-status ai-status--${niva}`} data-niva={niva} role="status">
      <strong>{overskrift}</strong>
      <p>{tekst(hjerteslag?.tid ?? '')}</p>
    </div>
  );
}

/** Connects an AI assistant to the books: status, Claude Desktop in one click, a snippet for other clients. */
export function AiTilkoblingPanel() {
  const [skrivetilgang, settSkrivetilgang] = useState(true);
  const [info, settInfo] = useState<McpServerInfo | null>(null);
  const [hjerteslag, settHjerteslag] = useState<McpHeartbeat | null>(null);
  const [niva, settNiva] = useState<Tilkoblingsniva>('ikke');
  const [opptatt, settOpptatt] = useState(false);
  const [resultat, settResultat] = useState<{ ok: boolean; tekst: string } | null>(null);
  const [andreAapen, settAndreAapen] = useState(false);
  const [kopiert, settKopiert] = useState(false);
  const kopiertTimer = useRef<number>();

  useEffect(() => {
    aiTilkobling.serverInfo().then(settInfo, () => settInfo(null));
  }, []);

  // Each answer replaces its own value; a failed check keeps the last one.
  useEffect(() => {
    let vises = true;
    let konfigurert = false;
    let slag: McpHeartbeat | null = null;
    const runde = async () => {
      const [c, h] = await Promise.allSettled([aiTilkobling.sjekkClaude(), aiTilkobling.hjerteslag()]);
      if (!vises) return;
      if (c.status === 'fulfilled') konfigurert = c.value.konfigurert;
      if (h.status === 'fulfilled') {
        slag = h.value;
        settHjerteslag(slag);
      }
      try {
        const n = await aiTilkobling.niva(slag, konfigurert);
        if (vises && erNiva(n)) settNiva(n);
      } catch {
        // the level stays as it was until the next round
      }
    };
    void runde();
    const timer = window.setInterval(() => void runde(), OPPDATERING_MS);
    return () => {
      vises = false;
      window.clearInterval(timer);
    };
  }, []);

  useEffect(() => () => window.clearTimeout(kopiertTimer.current), []);

  const snutt = useMemo(() => (info ? mcpKonfigSnutt(info, skrivetilgang) : ''), [info, skrivetilgang]);

  async function kobleTil() {
    settOpptatt(true);
    settResultat(null);
    try {
      const sti = await aiTilkobling.kobleTilClaude(skrivetilgang);
      settResultat({
        ok: true,
        tekst: `Konfigurasjonen er skrevet (${sti}). Neste steg: avslutt Claude Desktop helt (Ctrl+Q) og åpne den igjen — statusen øverst blir grønn i det den kobler seg til.`,
      });
    } catch (e) {
      settResultat({ ok: false, tekst: feiltekst(e) });
    } finally {
      settOpptatt(false);
    }
  }

  async function kopierSnutt() {
    if (!info) return;
    if (await kopier(snutt)) {
      settKopiert(true);
      window.clearTimeout(kopiertTimer.current);
      kopiertTimer.current = window.setTimeout(() => settKopiert(false), KOPIERT_MS);
    }
  }

  return (
    <div className="ai-panel">
      <Statusboks niva={niva} hjerteslag={hjerteslag} />

      <label className="ai-valg">
        <input type="checkbox" checked={skrivetilgang} onChange={(e) => settSkrivetilgang(e.target.checked)} />
        <span>
          <span className="ai-valg-tittel">La assistenten lage utkast (anbefalt)</span>
          <span className="dempet liten">
            Utkast til bilag, fakturaer, kjøringer og faste kostnader. Den bokfører, sender eller aktiverer aldri noe
            selv — du godkjenner hvert steg i «AI-aktivitet»-panelet på dashbordet. Uten haken kan assistenten kun lese.
          </span>
        </span>
      </label>

      <button type="button" className="btn-primary" disabled={opptatt} onClick={() => void kobleTil()}>
        <Plug size={14} aria-hidden /> {opptatt ? 'Kobler til…' : 'Koble til Claude Desktop (automatisk)'}
      </button>

      <button type="button" className="ai-lenkeknapp" onClick={() => settAndreAapen((a) => !a)}>
        {andreAapen ? 'Skjul oppsett for andre AI-klienter' : 'Bruker du en annen AI-klient?'}
      </button>
      {andreAapen && (
        <div className="ai-andre">
          <p>
            Andre AI-assistenter som kan bruke lokale programmer (for eksempel Cursor, VS Code eller LM Studio) kan også
            kobles til. Lim dette inn i assistentens oppsett for tilkoblinger:
          </p>
          {info?.funnet ? (
            <>
              <pre className="ai-snutt">{snutt}</pre>
              <button type="button" className="btn-secondary" onClick={() => void kopierSnutt()}>
                {kopiert ? <Check size={14} aria-hidden /> : <Copy size={14} aria-hidden />}{' '}
                {kopiert ? 'Kopiert!' : 'Kopier konfigurasjon'}
              </button>
            </>
          ) : (
            <p className="ai-advarsel">
              Fant ikke den innebygde AI-serveren (brakvo-mcp). Under utvikling: bygg brakvo-mcp og legg programmet ved
              siden av brakvo i samme mappe.
            </p>
          )}
        </div>
      )}

      {resultat && (
        <p className={resultat.ok ? 'ai-resultat ai-resultat--ok' : 'ai-resultat ai-resultat--feil'} role="alert">
          {resultat.tekst}
        </p>
      )}

      <p className="dempet liten">
        Personvern: AI-serveren kjører på din maskin og sender ingenting til oss. Kobler du på en sky-AI, sender du selv
        regnskapstallene dine til den leverandøren når assistenten leser dem — det er ditt valg.
      </p>
    </div>
  );
}
