// The sections the owner can show or hide in the sidebar, with what each is for. The recurring
// invoices are listed too, off until the owner turns them on: no preset shows them, and a screen
// the owner cannot reach is of no use.
export interface Katalogoppforing {
  id: string;
  navn: string;
  beskrivelse: string;
  alltid?: boolean;
}

export const SEKSJONSKATALOG: readonly Katalogoppforing[] = [
  { id: 'dashboard', navn: 'Dashboard', beskrivelse: 'Oversikt over økonomi', alltid: true },
  { id: 'bokforing', navn: 'Bokføring', beskrivelse: 'Manuell bokføring av bilag' },
  { id: 'fakturering', navn: 'Fakturering', beskrivelse: 'Lag og send fakturaer' },
  { id: 'tilbud', navn: 'Tilbud', beskrivelse: 'Lag tilbud → konverter til faktura ved aksept' },
  {
    id: 'gjentakende_fakturaer',
    navn: 'Tilbakevendende',
    beskrivelse: 'Maler for fakturaer som genereres månedlig, kvartalsvis eller årlig',
  },
  { id: 'faste_kostnader', navn: 'Faste kostnader', beskrivelse: 'Spotify, husleie, internett' },
  { id: 'kjorebok', navn: 'Kjørebok', beskrivelse: 'Kjøringer med statens km-sats' },
  { id: 'fradrag', navn: 'Fradrag', beskrivelse: 'Hjemmekontor, diett, telefon, andre fradrag' },
  { id: 'eiendeler', navn: 'Eiendeler', beskrivelse: 'Utstyr >30 000 kr, avskrivning' },
  { id: 'periodisering', navn: 'Periodisering', beskrivelse: 'Forskuddsbetalt fordeling' },
  { id: 'likviditet', navn: 'Likviditet', beskrivelse: 'Prognose for bankbalanse' },
  { id: 'kunder', navn: 'Kunder', beskrivelse: 'Kunderegister' },
  { id: 'prosjekter', navn: 'Prosjekter', beskrivelse: 'Spor omsetning og dekningsgrad per oppdrag' },
  { id: 'garantiarbeid', navn: 'Garantiarbeid', beskrivelse: 'Loggfør fakturafri reklamasjon/garantitimer' },
  { id: 'kontoplan', navn: 'Kontoplan', beskrivelse: 'Norsk Standard Kontoplan' },
  { id: 'rapporter', navn: 'Rapporter', beskrivelse: 'Resultatregnskap, balanse, hovedbok' },
  { id: 'mva', navn: 'MVA-melding', beskrivelse: '2-månedlige terminer (auto hvis MVA-registrert)' },
  { id: 'skattemelding', navn: 'Skattemelding', beskrivelse: 'Veileder for næringsoppgave' },
  { id: 'skatteberegning', navn: 'Skatteberegning', beskrivelse: 'Estimat av skatt og trygdeavgift' },
  { id: 'innstillinger', navn: 'Innstillinger', beskrivelse: 'Firmainfo og bankkonto', alltid: true },
];

/** The list with the id removed when present, else appended at the end; always-shown ids stay as they are. */
export function vekslet(liste: readonly string[], id: string): string[] {
  if (SEKSJONSKATALOG.find((s) => s.id === id)?.alltid) return [...liste];
  return liste.includes(id) ? liste.filter((s) => s !== id) : [...liste, id];
}
