// The books' file of a test's data folder, read with the sqlite3 program: what the program really
// wrote, not what it says it wrote.
//
//   import { dbFil, sql } from './support/database.mjs';
//   sql(app, 'SELECT COUNT(*) FROM bilag');   // app from startBrakvo, or a data folder's path
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';

const mappeAv = (appEllerMappe) => (typeof appEllerMappe === 'string' ? appEllerMappe : appEllerMappe.dataDir);

/** The database file in the data folder of a running app (or of a data folder's path). */
export const dbFil = (appEllerMappe) => join(mappeAv(appEllerMappe), 'no.tarnelo.brakvo', 'brakvo.db');

/** One SQL statement's output, trimmed. */
export const sql = (appEllerMappe, setning) =>
  execFileSync('sqlite3', [dbFil(appEllerMappe), setning], { encoding: 'utf8' }).trim();
