// The invoice detail's ways out: its PDF, the e-mail dialog's opening values, sending through
// the vendor's relay, and a message prepared for the desktop's mail program.
import { invoke } from './bridge';

export interface EpostUtkast {
  til: string;
  emne: string;
  tekst: string;
  filnavn: string;
  kundenavn: string;
  beloep: string;
}

export interface EpostMelding {
  til: string;
  emne: string;
  tekst: string;
}

// The mail program and its arguments, for the host's shell service; the PDF is already written.
export interface Epostklient {
  program: string;
  argumenter: string[];
  sti: string;
}

export const fakturaUtsending = {
  /** The name the save dialog offers, checked as the document is. */
  dokumentFilnavn: (fakturaId: number) => invoke<string>('fakturaUtsending.dokumentFilnavn', { fakturaId }),
  /** Writes the PDF to a path the owner picked in the save dialog. */
  lagrePdf: (fakturaId: number, sti: string) =>
    invoke<{ sti: string }>('fakturaUtsending.lagrePdf', { fakturaId, sti }),
  epostUtkast: (fakturaId: number) => invoke<EpostUtkast>('fakturaUtsending.epostUtkast', { fakturaId }),
  sendFakturaEpost: (fakturaId: number, melding: EpostMelding) =>
    invoke<{ epostSendtTidspunkt: string }>('fakturaUtsending.sendFakturaEpost', { fakturaId, ...melding }),
  forberedEpostklient: (fakturaId: number, melding: EpostMelding) =>
    invoke<Epostklient>('fakturaUtsending.forberedEpostklient', { fakturaId, ...melding }),
};
