// The error codes the page and its tests name (a refusal's `kode`), in one list. A code of the core or
// the host is one its sources can return: the contract test holds every code here to the
// manifest's `feilkoder`, so a code renamed or dropped there fails. The bridge client's own codes
// (a call that got no answer from a command) are named apart.
export const FEILKODE = {
  alleredeBokfort: 'allerede_bokfort',
  alleredeKonvertert: 'allerede_konvertert',
  avbrutt: 'avbrutt',
  diskFull: 'disk_full',
  gjentakendeFakturaFeil: 'GjentakendeFakturaFeil',
  harTilbud: 'har_tilbud',
  ikkeFunnet: 'ikke_funnet',
  ingenNedlasting: 'ingen_nedlasting',
  nettverk: 'nettverk',
  regnskapLaast: 'regnskap_laast',
  regnskapSkadet: 'regnskap_skadet',
  regnskapUtilgjengelig: 'regnskap_utilgjengelig',
  senereEnnIDag: 'senere_enn_i_dag',
  ugyldig: 'ugyldig',
  ugyldigAar: 'ugyldig_aar',
  ugyldigArgument: 'ugyldig_argument',
  ugyldigFakturanummer: 'ugyldig_fakturanummer',
  ugyldigFoedselsnummer: 'ugyldig_foedselsnummer',
  ugyldigKunde: 'ugyldig_kunde',
  ugyldigNokkel: 'ugyldig_nokkel',
  ugyldigSignatur: 'ugyldig_signatur',
  ugyldigSvar: 'ugyldig_svar',
  velgINettleseren: 'velg_i_nettleseren',
} as const;

export type Feilkode = (typeof FEILKODE)[keyof typeof FEILKODE];

/** Made by the bridge client alone: a call given up, or a reply that was no JSON. */
export const BROKLIENTENS_KODER: ReadonlySet<Feilkode> = new Set([FEILKODE.avbrutt, FEILKODE.ugyldigSvar]);
