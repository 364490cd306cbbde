// The business-register look-up of the customer editor and the onboarding wizard. A refusal
// rejects with a BroFeil whose `kode` is "ugyldig", "ikke_funnet" or "nettverk".
import { BroFeil, invoke } from './bridge';
import { FEILKODE } from './feilkoder';

export interface BrregEnhet {
  organisasjonsnummer: string;
  navn: string;
  adresse: string;
  postnummer: string;
  poststed: string;
  land: string;
  mvaRegistrert: boolean;
  organisasjonsform: string;
}

const BRREG_KODER = [FEILKODE.ugyldig, FEILKODE.ikkeFunnet, FEILKODE.nettverk] as const;
export type BrregKode = (typeof BRREG_KODER)[number];
export type BrregFeil = BroFeil & { kode: BrregKode };

export function erBrregFeil(feil: unknown): feil is BrregFeil {
  return feil instanceof BroFeil && (BRREG_KODER as readonly (string | null)[]).includes(feil.kode);
}

/** The digits of an organisation number as typed ("923 609 016" → "923609016"). */
export const sifreAv = (tekst: string) => tekst.replace(/\D/g, '');

export const hentEnhetFraBrreg = (organisasjonsnummer: string) =>
  invoke<BrregEnhet>('brreg.hentEnhetFraBrreg', { organisasjonsnummer });
