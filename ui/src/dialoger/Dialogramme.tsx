// The frame every dialog sits in: its header (title, the line under it, the cross), and the
// keyboard rules the dialogs share: focus stays inside while the dialog is open, Escape closes it (asking first when typed work would be lost), and Enter runs
// the one obvious action where there is one. Only the topmost open dialog hears the keys.
import { createContext, useContext, useLayoutEffect, useRef, type HTMLAttributes, type ReactNode } from 'react';
import { LukkKnapp } from '../widgets/LukkKnapp';
import { UgyldigeFelt } from '../widgets/ugyldigeFelt';
import './dialog.css';

export const FORKAST_ARBEID = 'Lukke uten å lagre? Det du har skrevet, går tapt.';
export const RETT_MERKEDE_FELT = 'Rett de rødmerkede feltene før du lagrer.';

const FOKUSERBARE =
  'a[href], button:not([disabled]), input:not([disabled]):not([type="hidden"]), select:not([disabled]), ' +
  'textarea:not([disabled]), [tabindex]:not([tabindex="-1"])';

const aapne: HTMLElement[] = [];

/** Runs `lukk` unless typed work would be lost and the owner says no. */
type Vakt = (lukk: () => void) => void;
const VaktKontekst = createContext<Vakt | null>(null);

/** For a close or cancel button inside a dialog: the same question Escape asks. */
export const useLukkeVakt = (): Vakt => useContext(VaktKontekst) ?? ((lukk) => lukk());

export interface DialogrammeProps {
  /** The header's heading; a dialog without one draws no header. */
  tittel?: ReactNode;
  /** The dialog's accessible name; the title when that is text. */
  etikett?: string;
  /** Beside the title: a number, a status. */
  merke?: ReactNode;
  /** The line under the title. */
  undertittel?: ReactNode;
  /** Buttons of the header, before the cross. */
  hodeknapper?: ReactNode;
  /** The cross is off while work runs that closing would cut short. */
  lukkAv?: boolean;
  /** Closes the dialog: Escape, the cross and "Avbryt" call it after the question. */
  onLukk: () => void;
  /** Classes of the card beside "card dialog". */
  className?: string;
  /** Whether closing loses typed work; without it any typing in the dialog counts. */
  ulagret?: boolean;
  /** The obvious action, run by Enter in a one-line field. */
  onEnter?: () => void;
  /** Hears whether a field of the dialog holds text that is no value. */
  onUgyldigeFelt?: (finnes: boolean) => void;
  /** A dialog over another dialog. */
  over?: boolean;
  /** A press on the backdrop outside the card closes it too (after the same question as Escape). */
  lukkUtenfor?: boolean;
  kortProps?: HTMLAttributes<HTMLDivElement>;
  /** What opens over this dialog (a nested dialog), outside its card. */
  etter?: ReactNode;
  children: ReactNode;
}

const fokuserbare = (kort: HTMLElement) =>
  Array.from(kort.querySelectorAll<HTMLElement>(FOKUSERBARE)).filter(
    (e) => e.tabIndex >= 0 && e.getClientRects().length > 0,
  );

/** The first field inside, so typing can start at once; else the first button, else the element itself. */
export function fokuserForste(inni: HTMLElement): void {
  const liste = fokuserbare(inni);
  (liste.find((e) => e.matches('input, select, textarea')) ?? liste[0] ?? inni).focus();
}

const erEnlinjesFelt = (e: EventTarget | null) =>
  e instanceof HTMLInputElement && !['checkbox', 'radio', 'button', 'submit', 'file'].includes(e.type);

export function Dialogramme({
  tittel,
  etikett = typeof tittel === 'string' ? tittel : undefined,
  merke,
  undertittel,
  hodeknapper,
  lukkAv,
  onLukk,
  className,
  ulagret,
  onEnter,
  onUgyldigeFelt,
  over,
  lukkUtenfor,
  kortProps,
  etter,
  children,
}: DialogrammeProps) {
  const kort = useRef<HTMLDivElement>(null);
  const skrevet = useRef(false);
  const siste = useRef({ onLukk, ulagret, onEnter });
  siste.current = { onLukk, ulagret, onEnter };

  const vakt: Vakt = (lukk) => {
    const tap = siste.current.ulagret ?? skrevet.current;
    if (!tap || window.confirm(FORKAST_ARBEID)) lukk();
  };
  const vaktRef = useRef(vakt);
  vaktRef.current = vakt;

  // Before the dialog is shown, so a key pressed or a field typed into at once lands in it.
  useLayoutEffect(() => {
    const element = kort.current!;
    const foer = document.activeElement as HTMLElement | null;
    aapne.push(element);
    if (!element.contains(document.activeElement)) fokuserForste(element);

    const merkSkriving = (e: Event) => {
      if (e.isTrusted && e.target instanceof HTMLElement && e.target.matches('input, textarea, select'))
        skrevet.current = true;
    };
    const taster = (e: KeyboardEvent) => {
      if (aapne[aapne.length - 1] !== element || e.defaultPrevented) return;
      if (e.key === 'Escape') {
        e.preventDefault();
        vaktRef.current(() => siste.current.onLukk());
      } else if (e.key === 'Tab') {
        const liste = fokuserbare(element);
        if (liste.length === 0) {
          e.preventDefault();
          return;
        }
        const her = liste.indexOf(document.activeElement as HTMLElement);
        const neste = e.shiftKey
          ? her <= 0
            ? liste.length - 1
            : her - 1
          : her === liste.length - 1 || her < 0
            ? 0
            : her + 1;
        e.preventDefault();
        liste[neste].focus();
      } else if (
        e.key === 'Enter' &&
        siste.current.onEnter &&
        erEnlinjesFelt(e.target) &&
        !e.shiftKey &&
        !e.ctrlKey &&
        !e.metaKey &&
        !e.altKey
      ) {
        e.preventDefault();
        siste.current.onEnter();
      }
    };
    element.addEventListener('input', merkSkriving);
    document.addEventListener('keydown', taster);
    return () => {
      element.removeEventListener('input', merkSkriving);
      document.removeEventListener('keydown', taster);
      aapne.splice(aapne.indexOf(element), 1);
      if (foer && document.contains(foer)) foer.focus();
    };
  }, []);

  return (
    <div
      className={over ? 'dialog-bakgrunn dialog-bakgrunn--over' : 'dialog-bakgrunn'}
      onMouseDown={
        lukkUtenfor
          ? (e) => {
              if (e.target === e.currentTarget) vakt(() => siste.current.onLukk());
            }
          : undefined
      }
    >
      <div
        ref={kort}
        className={className ? `card dialog ${className}` : 'card dialog'}
        role="dialog"
        aria-modal="true"
        aria-label={etikett}
        tabIndex={-1}
        {...kortProps}
      >
        <VaktKontekst.Provider value={(lukk) => vaktRef.current(lukk)}>
          {tittel !== undefined && (
            <header className="dialog-hode">
              <div>
                <div className="dialog-tittel">
                  <h2>{tittel}</h2>
                  {merke}
                </div>
                {undertittel && <div className="dempet liten">{undertittel}</div>}
              </div>
              <div className="dialog-hodeknapper">
                {hodeknapper}
                <LukkKnapp disabled={lukkAv} onLukk={() => vakt(() => siste.current.onLukk())} />
              </div>
            </header>
          )}
          <UgyldigeFelt onEndret={onUgyldigeFelt}>{children}</UgyldigeFelt>
        </VaktKontekst.Provider>
      </div>
      {etter}
    </div>
  );
}

/** "Avbryt": asks as Escape does before typed work is dropped. */
export function AvbrytKnapp({ onAvbryt, disabled }: { onAvbryt: () => void; disabled?: boolean }) {
  const vakt = useLukkeVakt();
  return (
    <button type="button" className="btn-secondary" disabled={disabled} onClick={() => vakt(onAvbryt)}>
      Avbryt
    </button>
  );
}
