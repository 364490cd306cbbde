// The platform side of the invoice's ways out: the save dialog and the opener for the PDF (the
// core writes it), and the shell service that runs the desktop's mail program the core prepared.
import { fakturaUtsending, type EpostMelding } from '../../data/fakturaUtsending';
import { lagreFil } from '../../data/lagring';
import { aapneSti, kjorProgram } from '../../data/plattform';

const PDF_FILTER = { name: 'PDF', extensions: ['pdf'] };

/** What the owner reads when no mail program took the message; its own output goes to the log. */
export const EPOSTKLIENT_FEIL =
  'Fant ikke noe e-postprogram som kunne åpne meldingen. Lagre PDF-en med «Lagre PDF som...» og legg den ved i e-posten selv.';

export const PDF_LAGRET = 'PDF lagret';

/**
 * Saves the invoice's PDF where the owner picks and reports what happened; false when the owner
 * cancelled the dialog. In a browser the save is the browser's download of what the core wrote.
 */
export async function lagrePdf(
  fakturaId: number,
  aapneEtterpaa: boolean,
  onLagret: (tekst: string) => void,
): Promise<boolean> {
  const filnavn = await fakturaUtsending.dokumentFilnavn(fakturaId);
  const lagret = await lagreFil(filnavn, PDF_FILTER, (sti) => fakturaUtsending.lagrePdf(fakturaId, sti));
  if (!lagret) return false;
  onLagret(PDF_LAGRET);
  if (aapneEtterpaa) await aapneSti(lagret.sti);
  return true;
}

/** Opens a prepared message with the PDF attached in the desktop's mail program. */
export async function aapneIEpostklient(fakturaId: number, melding: EpostMelding): Promise<void> {
  const klient = await fakturaUtsending.forberedEpostklient(fakturaId, melding);
  const svar = await kjorProgram(klient.program, klient.argumenter).catch((e: unknown) => {
    console.error('E-postklient-feil:', e);
    return null;
  });
  if (svar === null) throw new Error(EPOSTKLIENT_FEIL);
  if (svar.code !== 0 && !svar.kjorer) {
    console.error('E-postklient-feil:', svar.code, svar.stderr.trim() || svar.stdout.trim());
    throw new Error(EPOSTKLIENT_FEIL);
  }
}
