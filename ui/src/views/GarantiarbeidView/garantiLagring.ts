// Saves the warranty-work CSV: through the save dialog, the core writing the file; in a browser,
// which has no save dialog behind the bridge, as a page download of the core's bytes.
import { iNettleser } from '../../data/bridge';
import { CSV_FILTER, garantiarbeid, type Garantifil, type Garantifilter } from '../../data/garantiarbeid';
import { lagreFil } from '../../data/lagring';

export const filnavnAv = (sti: string) => sti.split(/[\\/]/).pop() ?? sti;

function lastNed(fil: Garantifil) {
  const bytes = Uint8Array.from(atob(fil.innholdBase64), (c) => c.charCodeAt(0));
  const adresse = URL.createObjectURL(new Blob([bytes], { type: fil.mimeType }));
  const lenke = document.createElement('a');
  lenke.href = adresse;
  lenke.download = fil.filnavn;
  document.body.appendChild(lenke);
  lenke.click();
  lenke.remove();
  setTimeout(() => URL.revokeObjectURL(adresse), 0);
}

/** The text to show after the export, or null when the owner cancelled the dialog. */
export async function eksporterCsv(filter: Garantifilter): Promise<string | null> {
  const fil = await garantiarbeid.fil(filter);
  const sti = await lagreFil(fil.filnavn, CSV_FILTER, (valgt) => garantiarbeid.lagre(filter, valgt));
  if (sti) return `✓ Lagret til ${filnavnAv(sti)}`;
  if (!iNettleser()) return null;
  lastNed(fil);
  return `✓ Lastet ned som «${fil.filnavn}»`;
}
