// Every section of the sidebar: its id, its button, the view's chunk name (the start screen has
// none) and, where it differs from the button, the view's heading.
export const ALLE = [
  // The start screen is titled by the company's name, "Oversikt" while it has none.
  ['dashboard', 'Dashboard', null, 'Oversikt'],
  ['bokforing', 'Bokføring', 'BokforingView'],
  ['fakturering', 'Fakturering', 'FaktureringView'],
  ['tilbud', 'Tilbud', 'TilbudView'],
  ['gjentakende_fakturaer', 'Tilbakevendende', 'GjentakendeFakturaerView'],
  ['faste_kostnader', 'Faste kostnader', 'FasteKostnaderView'],
  ['kjorebok', 'Kjørebok', 'KjorebokView'],
  ['fradrag', 'Fradrag', 'FradragView'],
  ['eiendeler', 'Eiendeler', 'EiendelerView'],
  ['periodisering', 'Periodisering', 'PeriodiseringView'],
  ['likviditet', 'Likviditet', 'LikviditetsbudsjettView'],
  ['kunder', 'Kunder', 'KunderView'],
  ['prosjekter', 'Prosjekter', 'ProsjekterView'],
  ['garantiarbeid', 'Garantiarbeid', 'GarantiarbeidView'],
  ['kontoplan', 'Kontoplan', 'KontoplanView'],
  ['rapporter', 'Rapporter', 'RapporterView'],
  ['mva', 'MVA-melding', 'MvaRapportView'],
  ['skattemelding', 'Skattemelding', 'SkattemeldingView'],
  ['skatteberegning', 'Skatteberegning', 'SkatteberegningView'],
  ['innstillinger', 'Innstillinger', 'InnstillingerView'],
];

/** Shows every section, so a tour can visit them all. */
export const alleSynlige = (sql, app) =>
  sql(app, `UPDATE konfigurasjon SET synlige_seksjoner = '${JSON.stringify(ALLE.map(([id]) => id))}'`);
