import type { SeksjonId } from '../shell/seksjoner';

/** For views that send the owner on to another section. */
export interface ByttSeksjonProps {
  onByttSeksjon: (seksjon: SeksjonId) => void;
}

export interface InnstillingerProps {
  /** Reloads the settings and the visible sections in the shell. */
  onLagret: () => void;
  aktivFane: string;
  onFaneEndret: (fane: string) => void;
}
