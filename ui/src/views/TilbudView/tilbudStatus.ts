import type { Tilbudsstatus } from '../../data/tilbudDb';
import type { Farge } from '../../widgets/Kort';

/** The colour of each status's badge; "konvertert" is the darker green of tilbud.css. */
export const TILBUDSFARGE: Record<Tilbudsstatus, Farge> = {
  kladd: 'neutral',
  sendt: 'blue',
  akseptert: 'emerald',
  avslatt: 'rose',
  utlopt: 'amber',
  konvertert: 'emerald',
};

export const tilbudsfarge = (status: string): Farge => TILBUDSFARGE[status as Tilbudsstatus] ?? 'neutral';

/** "<tekst> (#<invoice number>)", or the text alone once that invoice is gone. */
export const fakturaHenvisning = (tekst: string, fakturanummer: number | null): string =>
  fakturanummer === null ? tekst : `${tekst} (#${fakturanummer})`;
