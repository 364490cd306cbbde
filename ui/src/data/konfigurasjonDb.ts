// Typed proxies of the settings row. The form sends only the fields it edits; the section list,
// the onboarding flag, the logo and the trade have their own writers.
import { invoke } from './bridge';
import type { Base64 } from './verdier';

export interface Konfigurasjon {
  id: number;
  logoData: Base64 | null;
  primaerfargeHex: string;
  sekundaerfargeHex: string;
  fakturaHeaderTekst: string;
  fakturaFooterTekst: string;
  betalingsbetingelser: string;
  standardEpostTekst: string;
  fakturanummerStart: number;
  standardBetalingsfristDager: number;
  visRapporter: boolean;
  visBokforing: boolean;
  krevGodkjenningFakturaer: boolean;
  adminPinHash: string;
  sisteEndret: string;
  synligeSeksjoner: string[];
  onboardingFullfort: boolean;
  bransje: string;
}

export type KonfigurasjonEndring = Partial<
  Omit<Konfigurasjon, 'id' | 'logoData' | 'sisteEndret' | 'synligeSeksjoner' | 'onboardingFullfort' | 'bransje'>
>;

export const konfigurasjonDb = {
  hent: () => invoke<Konfigurasjon | null>('konfigurasjonDb.hent'),
  oppdater: (id: number, endring: KonfigurasjonEndring) => invoke<null>('konfigurasjonDb.oppdater', { id, endring }),
  oppdaterLogo: (id: number, logo: Base64 | null) => invoke<null>('konfigurasjonDb.oppdaterLogo', { id, logo }),
  oppdaterSynligeSeksjoner: (id: number, seksjoner: string[]) =>
    invoke<null>('konfigurasjonDb.oppdaterSynligeSeksjoner', { id, seksjoner }),
  settBransje: (id: number, bransje: string, medSeksjoner = true) =>
    invoke<null>('konfigurasjonDb.settBransje', { id, bransje, medSeksjoner }),
  markerOnboardingFullfort: (id: number) => invoke<null>('konfigurasjonDb.markerOnboardingFullfort', { id }),
  tilbakestillOnboarding: (id: number) => invoke<null>('konfigurasjonDb.tilbakestillOnboarding', { id }),
  sikreSynlig: (id: number, seksjon: string) => invoke<null>('konfigurasjonDb.sikreSynlig', { id, seksjon }),
};
