// Typed proxy of the AI drafts panel: the newest rows, a draft's preview, and the approval, which
// the core runs together with the row's status. Discarding is aiAktivitetDb.forkast.
import type { AiAktivitet } from './aiAktivitetDb';
import { invoke } from './bridge';
import type { Desimal } from './verdier';

/** What a row announces, from the beginning of its type. */
export type AiArt = 'bilag' | 'faktura' | 'kjorebok' | 'fast' | 'annet';

export interface AiPanelRad extends AiAktivitet {
  art: AiArt;
  /** The draft its type refers to is still there. */
  harReferanse: boolean;
  kanForhandsvises: boolean;
  /** `detalj` is only the start of a longer text, which `aiAktivitet.detalj` gives whole. */
  detaljAvkortet: boolean;
  /** A waiting draft's values that the core cannot read: its approval will be refused. */
  skade?: string | null;
}

export interface AiPanel {
  /** The 12 newest, whatever their status. */
  rader: AiPanelRad[];
  venter: number;
}

export interface ForhandsvistFakturalinje {
  beskrivelse: string;
  antall: Desimal;
  prisPerEnhet: Desimal;
  linjesum: Desimal;
}

export interface ForhandsvistBilagslinje {
  konto: string;
  debet: Desimal;
  kredit: Desimal;
}

export type Forhandsvisning =
  { faktura: true; linjer: ForhandsvistFakturalinje[] } | { faktura: false; linjer: ForhandsvistBilagslinje[] };

export const aiAktivitet = {
  panel: () => invoke<AiPanel>('aiAktivitet.panel'),
  /** The whole detail of a row, fetched when the owner opens it. */
  detalj: (id: number) => invoke<string>('aiAktivitet.detalj', { id }),
  forhandsvis: (id: number) => invoke<Forhandsvisning>('aiAktivitet.forhandsvis', { id }),
  godkjenn: (id: number) => invoke<{ alleredeGjort: boolean }>('aiAktivitet.godkjenn', { id }),
};
