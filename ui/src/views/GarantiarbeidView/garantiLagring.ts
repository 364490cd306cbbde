// Saves the warranty-work CSV: through the save dialog, the core writing the file; in a browser,
// which has no save dialog behind the bridge, as a page download of the core's bytes.
import { iNettleser } from '../../data/bridge';
import { CSV_FILTER, garantiarbeid, type Garantifilter } from '../../data/garantiarbeid';
import { filnavnAv, lagreFil, lastNed } from '../../data/lagring';

/** The text to show after the export, or null when the owner cancelled the dialog. */
export async function eksporterCsv(filter: Garantifilter): Promise<string | null> {
  const fil = await garantiarbeid.fil(filter);
  const sti = await lagreFil(fil.filnavn, CSV_FILTER, (valgt) => garantiarbeid.lagre(filter, valgt));
  if (sti) return `✓ Lagret til ${filnavnAv(sti)}`;
  if (!iNettleser()) return null;
  lastNed(fil.filnavn, fil.innholdBase64, fil.mimeType);
  return `✓ Lastet ned som «${fil.filnavn}»`;
}
