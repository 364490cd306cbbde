import type { Faktura, Fakturalinje } from '../data/fakturaDb';
import type { Desimal } from '../data/verdier';

export interface BatchInfo {
  gjeldende: number;
  totalt: number;
}

/** A voucher the dialog opens with: date, text and the lines known so far (the owner completes and posts it). */
export interface Bilagsforslag {
  dato: string;
  beskrivelse: string;
  linjer: { kontoId: number | null; debet: Desimal | null; kredit: Desimal | null; mvaKode?: number | null }[];
}

export interface NyttBilagModalProps {
  initialFil: File | null;
  forslag?: Bilagsforslag;
  batchInfo?: BatchInfo;
  onHoppOver?: () => void;
  onTilbake?: () => void;
  onLagret: () => void;
  onLukk: () => void;
}

export interface MobilKvitteringModalProps {
  onLukk: () => void;
  onKvitteringMottatt: (fil: File) => void;
}

/** What the update check answers when a newer version is offered (the host keeps the package's handle). */
export interface OppdateringStatus {
  tilgjengelig: true;
  nyVersjon: string;
  navaerendeVersjon: string;
  notater: string;
}

export interface OppdateringModalProps {
  status: OppdateringStatus;
  onLukk: () => void;
}

export interface OnboardingModalProps {
  /** Called after every way out; the shell then reloads the settings. */
  onLukk: () => void;
}

/** The invoice editor: a new invoice without `redigerer`, else the stored invoice and its lines. */
export interface FakturaModalProps {
  onLukk: () => void;
  onLagret: () => void;
  redigerer?: { faktura: Faktura; linjer: Fakturalinje[] };
}
