// Saves the warranty-work CSV through the save dialog, the core writing the file (in a browser,
// the browser's download of it).
import { CSV_FILTER, garantiarbeid, type Garantifilter } from '../../data/garantiarbeid';
import { filnavnAv, lagreFil } from '../../data/lagring';

/** The text to show after the export, or null when the owner cancelled the dialog. */
export async function eksporterCsv(filter: Garantifilter): Promise<string | null> {
  const fil = await garantiarbeid.fil(filter);
  const sti = await lagreFil(fil.filnavn, CSV_FILTER, (valgt) => garantiarbeid.lagre(filter, valgt));
  return sti ? `✓ Lagret til ${filnavnAv(sti)}` : null;
}
