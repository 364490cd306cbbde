import { cleanup, render, screen } from '@testing-library/react';
import type { ReactElement } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { AiPanelRad } from '../data/aiAktivitet';
import type { FakturaRad } from '../data/fakturaListe';
import type { Kostnadsvisning } from '../data/fasteKostnader';
import type { Kjorebok } from '../data/kjorebokDb';
import { kjerne } from '../testing/kjerne';
import { AiAktivitetPanel } from '../views/DashboardView/AiAktivitetPanel';
import { FakturaRadKort } from '../views/FaktureringView/FakturaRadKort';
import FasteKostnaderView from '../views/FasteKostnaderView/FasteKostnaderView';
import KjorebokView from '../views/KjorebokView/KjorebokView';

vi.mock('../data/bridge', async (original) => ({
  ...(await original<typeof import('../data/bridge')>()),
  invoke: (await import('../testing/kjerne')).kjerne.invoke,
}));

afterEach(() => {
  cleanup();
  kjerne.nullstill();
});

const faktura = (id: number, kundenavn: string, skade: string | null): FakturaRad => ({
  faktura: {
    id,
    nummer: 1000 + id,
    kundeId: null,
    fakturadato: '2026-03-01',
    forfallsdato: '2026-03-15',
    status: 'kladd',
    vaarReferanse: '',
    deresReferanse: '',
    kid: '',
    notat: '',
    internNotat: '',
    sendtTidspunkt: null,
    epostSendtTidspunkt: null,
    bilagsnummer: null,
    opprettet: '2026-03-01T00:00:00.000Z',
    prosjektId: null,
    reverseCharge: false,
  },
  kundenavn,
  totalsum: skade ? '0' : '1250',
  statusTekst: 'Kladd',
  dagerTilForfall: 5,
  forfalt: false,
  forfallsmerke: null,
  flisfarge: 'neutral',
  kreditnotaOriginal: null,
  kreditertAv: null,
  skade,
});

const kostnad = (id: number, navn: string, skade: string | null): Kostnadsvisning => ({
  kostnad: {
    id,
    navn,
    leverandor: '',
    beloep: skade ? '0' : '100',
    mvaSats: '0',
    kontoNr: 6300,
    motkontoNr: 1920,
    frekvens: 'manedlig',
    nesteForfall: '2026-04-01',
    aktiv: false,
    notater: '',
    opprettet: '2026-03-01T00:00:00.000Z',
    standardKvitteringData: null,
    standardKvitteringFilnavn: '',
    standardKvitteringMime: '',
    skade,
  },
  kvitteringStorrelse: 0,
  forfalt: false,
  antallForfalte: 0,
  frekvensNavn: 'Månedlig',
  inklMva: skade ? '0' : '100',
});

const tur = (id: number, til: string, skade: string | null): Kjorebok => ({
  id,
  dato: '2026-03-02',
  fra: 'Oslo',
  til,
  formal: 'Kunde',
  kilometer: skade ? '0' : '40',
  sats: '3.5',
  beloep: '140',
  bilagId: null,
  opprettet: '2026-03-02T00:00:00.000Z',
  skade,
});

const aiRad = (id: number, tittel: string, skade: string | null): AiPanelRad => ({
  id,
  type: 'kjorebok_utkast',
  status: 'venter_bruker',
  tittel,
  detalj: '',
  refBilagId: null,
  refFakturaId: null,
  refKjoringId: id,
  refFastKostnadId: null,
  kilde: 'ai',
  opprettet: `2026-03-0${id}T00:00:00.000Z`,
  behandletTidspunkt: null,
  art: 'kjorebok',
  harReferanse: true,
  kanForhandsvises: false,
  detaljAvkortet: false,
  skade,
});

const SKADE = 'Ugyldig tall: "ti" i kjorebok.kilometer (id 2).';

// Each list with one healthy and one damaged row as the core sends them.
const LISTER: { navn: string; frisk: string; skadet: string; vis: () => ReactElement }[] = [
  {
    navn: 'the invoice list',
    frisk: 'Kari AS',
    skadet: 'Ola AS',
    vis: () => (
      <>
        <FakturaRadKort rad={faktura(1, 'Kari AS', null)} onKlikk={() => {}} />
        <FakturaRadKort rad={faktura(2, 'Ola AS', SKADE)} onKlikk={() => {}} />
      </>
    ),
  },
  {
    navn: 'the fixed costs',
    frisk: 'Internett',
    skadet: 'Husleie',
    vis: () => {
      kjerne.svar['fasteKostnader.oversikt'] = () => ({
        kostnader: [kostnad(1, 'Internett', null), kostnad(2, 'Husleie', SKADE)],
        antallForfalte: 0,
        sumForfalte: '0',
      });
      return <FasteKostnaderView />;
    },
  },
  {
    navn: 'the driving log',
    frisk: 'Bergen',
    skadet: 'Drammen',
    vis: () => {
      kjerne.svar['klokke.iDag'] = () => '2026-03-10';
      kjerne.svar['bilagDb.aarsrom'] = () => ({ forste: 2026, siste: 2027, iAar: 2026 });
      kjerne.svar['kjorebok.liste'] = () => ({
        aar: 2026,
        turer: [tur(1, 'Bergen', null), tur(2, 'Drammen', SKADE)],
        utkast: [],
        ubokforte: [1],
        sumUbokfort: '140',
        sumTotalt: '140',
        kmTotalt: '40',
        sats: '3.5',
        bekreftelse: 'Bokfør 1 kjøring som ett samlebilag for 140,00 kr?',
      });
      return <KjorebokView />;
    },
  },
  {
    navn: 'the AI drafts panel',
    frisk: 'Tur til Bergen',
    skadet: 'Tur til Drammen',
    vis: () => {
      kjerne.svar['aiAktivitet.panel'] = () => ({
        rader: [aiRad(1, 'Tur til Bergen', null), aiRad(2, 'Tur til Drammen', SKADE)],
        venter: 2,
      });
      return <AiAktivitetPanel />;
    },
  },
];

// The row (a list card or a list item) that holds `tekst`.
function radMed(tekst: string, liste: HTMLElement[]): HTMLElement {
  const rad = liste.find((r) => r.textContent?.includes(tekst));
  if (!rad) throw new Error(`Fant ingen rad med «${tekst}»`);
  return rad;
}

describe('Skadet', () => {
  it.each(LISTER)('$navn shows the damaged row with what is wrong and the healthy row as it is', async (l) => {
    render(l.vis());
    await screen.findByText(new RegExp(l.skadet));
    const merker = screen.getAllByRole('note');
    expect(merker).toHaveLength(1);
    expect(merker[0].textContent).toBe(`Skadet ${SKADE}`);
    // The marker sits in the damaged row, not in the healthy one.
    const rader = [...document.querySelectorAll<HTMLElement>('.liste-kort, li')];
    expect(radMed(l.skadet, rader).contains(merker[0])).toBe(true);
    expect(radMed(l.frisk, rader).contains(merker[0])).toBe(false);
  });
});
