import type { SeksjonId } from '../shell/seksjoner';

/** For views that send the owner on to another section (and, for the settings, to one of its tabs). */
export interface ByttSeksjonProps {
  onByttSeksjon: (seksjon: SeksjonId, fane?: string) => void;
}

export interface InnstillingerProps {
  /** Reloads the settings and the visible sections in the shell. */
  onLagret: () => void;
  aktivFane: string;
  onFaneEndret: (fane: string) => void;
}
