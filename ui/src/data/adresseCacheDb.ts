// Typed proxies of the driving log's address and route cache commands.
import { invoke } from './bridge';
import type { Desimal } from './verdier';

export const adresseCacheDb = {
  forslag: (tekst: string, grense = 5) => invoke<string[]>('adresseCacheDb.forslag', { tekst, grense }),
  registrer: (adresse: string) => invoke<null>('adresseCacheDb.registrer', { adresse }),
  hentRute: (fra: string, til: string) => invoke<Desimal | null>('adresseCacheDb.hentRute', { fra, til }),
  lagreRute: (fra: string, til: string, km: Desimal) => invoke<null>('adresseCacheDb.lagreRute', { fra, til, km }),
};
