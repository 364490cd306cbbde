// Typed proxies of the database-file copies: the backup folder, the copies, and putting one back.
import { invoke } from './bridge';

export interface DatabaseKopi {
  sti: string;
  navn: string;
  /** "YYYY-MM-DDTHH:MM:SS" (UTC) read from the name, or null. */
  tidspunkt: string | null;
  storrelse: number;
}

export const databaseKopier = {
  backupMappe: () => invoke<string>('databaseKopier.backupMappe'),
  standardBackupMappe: () => invoke<string>('databaseKopier.standardBackupMappe'),
  /** Null goes back to the default folder. */
  settBackupMappe: (sti: string | null) => invoke<null>('databaseKopier.settBackupMappe', { sti }),
  lagDatabaseKopi: () => invoke<string>('databaseKopier.lagDatabaseKopi'),
  sisteBackupTidspunkt: () => invoke<string | null>('databaseKopier.sisteBackupTidspunkt'),
  listDatabaseKopier: () => invoke<DatabaseKopi[]>('databaseKopier.listDatabaseKopier'),
  gjenopprettDatabaseKopi: (sti: string) =>
    invoke<{ sikkerhetskopiSti: string; databaseSti: string }>('databaseKopier.gjenopprettDatabaseKopi', { sti }),
};
