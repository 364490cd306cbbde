import type { Fakturastatus } from '../../data/fakturaDb';
import type { FakturaRad } from '../../data/fakturaListe';
import type { Farge } from '../../widgets/Kort';

/** The colour of each status's badge. */
export const STATUSFARGE: Record<Fakturastatus, Farge> = {
  kladd: 'neutral',
  sendt: 'blue',
  betalt: 'emerald',
  delvis_betalt: 'amber',
  forfalt: 'rose',
  kreditert: 'purple',
};

export const statusfarge = (status: string): Farge => STATUSFARGE[status as Fakturastatus] ?? 'neutral';

/** A row's badge: a credit note reads as credited, whatever its stored state. */
export const radfarge = (rad: FakturaRad): Farge =>
  statusfarge(rad.kreditnotaOriginal !== null ? 'kreditert' : rad.faktura.status);
