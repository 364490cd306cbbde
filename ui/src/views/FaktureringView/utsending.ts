// The platform side of the invoice's ways out: the save dialog and the opener for the PDF (the
// core writes it), and the shell service that runs the desktop's mail program the core prepared.
import { invoke } from '../../data/bridge';
import { fakturaUtsending, type EpostMelding } from '../../data/fakturaUtsending';
import { lagreFil } from '../../data/lagring';

const PDF_FILTER = { name: 'PDF', extensions: ['pdf'] };

/** Shown before the mail program's own error output. */
export const EPOSTKLIENT_FEIL = 'E-postklient-feil: ';

/** Saves the invoice's PDF where the owner picks; false when the owner cancelled the dialog. */
export async function lagrePdf(fakturaId: number, aapneEtterpaa: boolean, onLagret: () => void): Promise<boolean> {
  const filnavn = await fakturaUtsending.dokumentFilnavn(fakturaId);
  const lagret = await lagreFil(filnavn, PDF_FILTER, (sti) => fakturaUtsending.lagrePdf(fakturaId, sti));
  if (!lagret) return false;
  onLagret();
  if (aapneEtterpaa) await invoke<null>('plugin:opener|open_path', { path: lagret.sti });
  return true;
}

interface Kjoring {
  code: number | null;
  stdout: string;
  stderr: string;
  /** The mail program still had its window open when the service stopped waiting. */
  kjorer: boolean;
}

/** Opens a prepared message with the PDF attached in the desktop's mail program. */
export async function aapneIEpostklient(fakturaId: number, melding: EpostMelding): Promise<void> {
  const klient = await fakturaUtsending.forberedEpostklient(fakturaId, melding);
  const svar = await invoke<Kjoring>('plugin:shell|execute', { program: klient.program, args: klient.argumenter });
  if (svar.code !== 0 && !svar.kjorer) throw new Error(EPOSTKLIENT_FEIL + (svar.stderr.trim() || 'ukjent feil'));
}
