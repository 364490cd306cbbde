// The journal's texts for the bookkeeping act's rules, shared by the row and the detail.
import type { Bilag } from '../../data/bilagDb';

export const POSTERT_KAN_IKKE_SLETTES =
  '⚖️ Bokføringsloven\n\nPosterte bilag kan IKKE slettes — kun reverseres med motbilag.\n\nBruk «Reverser bilag»-knappen i stedet.';

export const POSTERT_SLETTEKNAPP = 'Posterte bilag kan ikke slettes — bruk Reverser';

export const erReversering = (b: Bilag) => b.reverseringAv !== null && b.reverseringAv !== '';
