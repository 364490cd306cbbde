// Records as the core sends them, for component tests: defaults for every field, the test names
// only what matters to it.
import type { BrregEnhet } from '../data/brreg';
import type { Kunde } from '../data/kundeDb';

export const kunde = (felter: Partial<Kunde> = {}): Kunde => ({
  id: 1,
  nummer: 1000 + (felter.id ?? 1),
  navn: '',
  organisasjonsnummer: '',
  adresse: '',
  postnummer: '',
  poststed: '',
  land: 'Norge',
  epost: '',
  telefon: '',
  kontaktperson: '',
  betalingsfristDager: 14,
  notater: '',
  opprettet: '2026-01-01T10:00:00.000Z',
  ...felter,
});

// The entities the register stand-ins answer with.
export const FJORDLYS: BrregEnhet = {
  organisasjonsnummer: '923609016',
  navn: 'FJORDLYS ELEKTRO AS',
  adresse: 'Strandkaien 4, 3. etasje',
  postnummer: '5003',
  poststed: 'Bergen',
  land: 'Norge',
  mvaRegistrert: true,
  organisasjonsform: 'AS',
};

export const ASMUND: BrregEnhet = {
  organisasjonsnummer: '912345678',
  navn: 'Ærlig Åsmund Øvrebø',
  adresse: 'Storgata 1',
  postnummer: '9008',
  poststed: 'Tromsø',
  land: 'Norge',
  mvaRegistrert: false,
  organisasjonsform: 'ENK',
};
