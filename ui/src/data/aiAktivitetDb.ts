// Typed proxies of the AI-draft commands.
import { invoke } from './bridge';

export type AiStatus = 'venter_bruker' | 'fullfort' | 'forkastet' | 'feil';

export interface AiAktivitet {
  id: number;
  type: string;
  status: AiStatus;
  tittel: string;
  detalj: string;
  refBilagId: number | null;
  refFakturaId: number | null;
  refKjoringId: number | null;
  refFastKostnadId: number | null;
  kilde: string;
  opprettet: string;
  behandletTidspunkt: string | null;
}

export const aiAktivitetDb = {
  alle: () => invoke<AiAktivitet[]>('aiAktivitetDb.alle'),
  ventende: () => invoke<AiAktivitet[]>('aiAktivitetDb.ventende'),
  settStatus: (id: number, status: AiStatus) => invoke<null>('aiAktivitetDb.settStatus', { id, status }),
  // Deletes (or, for a voucher, trashes) the draft while it is still one, and marks the row discarded.
  forkast: (id: number) => invoke<null>('aiAktivitetDb.forkast', { id }),
};
