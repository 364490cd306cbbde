// The window events by which views reach the shell, in one list: each event's name and what it
// carries. Views send them with `sendVinduhendelse`; the shell hears them in useVinduHendelser.
export const VINDUHENDELSE = {
  aapneBilagFraFil: 'aapne-bilag-fra-fil',
  aapneMobilKvittering: 'aapne-mobil-kvittering',
  bilagDetaljAapnet: 'bilag-detalj-aapnet',
  bilagDetaljLukket: 'bilag-detalj-lukket',
} as const;

export type Vinduhendelse = keyof typeof VINDUHENDELSE;

/** What each event carries as its `detail`. */
export interface Hendelsesinnhold {
  aapneBilagFraFil: { filer: File[] };
  aapneMobilKvittering: undefined;
  bilagDetaljAapnet: undefined;
  bilagDetaljLukket: undefined;
}

export function sendVinduhendelse<H extends Vinduhendelse>(
  hendelse: H,
  ...innhold: Hendelsesinnhold[H] extends undefined ? [] : [Hendelsesinnhold[H]]
): void {
  window.dispatchEvent(new CustomEvent(VINDUHENDELSE[hendelse], { detail: innhold[0] }));
}
