import { cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { BroFeil } from '../../data/bridge';
import { FEILKODE } from '../../data/feilkoder';
import { kjerne } from '../../testing/kjerne';
import SkattemeldingView, { alleTall } from './SkattemeldingView';
import { filnavnAv } from './NaeringsspesifikasjonGenerator';

vi.mock('../../data/bridge', async (original) => ({
  ...(await original<typeof import('../../data/bridge')>()),
  invoke: (await import('../../testing/kjerne')).kjerne.invoke,
}));

const post = (nummer: string, navn: string, beloep: string, kopi: string, kategori: string) => ({
  nummer,
  navn,
  beskrivelse: 'b',
  beloep,
  kopi,
  kategori,
});

const POSTER = [
  post('9000', 'Salgsinntekt', '-1234.5', '-1235', 'inntekter'),
  post('9100', 'Varekostnad', '0', '0', 'kostnader'),
  post('9500', 'Driftsresultat', '-1234.5', '-1235', 'resultat'),
  post('9600', 'Renteinntekter', '10', '10', 'finans'),
];

const FORHAANDSVISNING = {
  inntektsaar: 2025,
  sumDriftsinntekt: '8000',
  sumDriftskostnad: '4000',
  aarsresultat: '4000',
  sumBalanseverdiForEiendel: '2000',
  sumGjeldOgEgenkapital: '2005',
  eiendeler: [],
  virksomhetstype: 'enkeltpersonforetak',
  regnskapspliktstype: 'begrensetRegnskapsplikt',
  advarsler: [],
  valideringFeil: [
    { felt: 'partsreferanse', melding: 'Fødselsnummeret har feil kontrollsiffer.', alvorlighet: 'feil' },
  ],
  gyldig: false,
  navnerom: 'urn:v6',
  versjon: 'naeringsspesifikasjon v6',
  xmlTegn: 4096,
  filnavn: 'naeringsspesifikasjon-2025.xml',
  organisasjonsnummer: null,
};

beforeEach(() => {
  kjerne.svar = {
    'klokke.iDag': () => '2026-03-10',
    'bilagDb.aarsrom': () => ({ forste: 2020, siste: 2027, iAar: 2026 }),
    'skattemelding.poster': () => ({ poster: POSTER, antallHerreloese: 2 }),
    'saldoberegner.ibAvvik': () => [],
    'skattemelding.forhaandsvis': () => FORHAANDSVISNING,
  };
});
afterEach(() => {
  cleanup();
  kjerne.nullstill();
});

describe('SkattemeldingView', () => {
  it('opens on last year with the figures grouped in order and the warning on vouchers without account', async () => {
    const bytt = vi.fn();
    render(<SkattemeldingView onByttSeksjon={bytt} />);
    await screen.findByText('Salgsinntekt');
    expect(kjerne.kall('skattemelding.poster')).toEqual([{ aar: 2025 }]);
    expect(screen.getAllByRole('heading', { level: 2 }).map((h) => h.textContent?.trim())).toEqual([
      'Slik bruker du veilederen',
      'Tallene under kan være feil for 2025',
      'Driftsinntekter',
      'Driftskostnader',
      'Resultat',
      'Finansposter',
      'Direkte-innlevering til Skatteetaten',
      'Lenker til Skatteetaten',
    ]);
    // The screen shows the Norwegian format; the copy button's title says what it copies.
    expect(screen.getAllByTitle('Kopier "−1 234,50 kr"')).toHaveLength(2);
    fireEvent.click(screen.getByRole('button', { name: /Gå til Bokføring og rett/ }));
    expect(bytt).toHaveBeenCalledWith('bokforing');
  });

  it('shows the typed opening balances that differ from the carried ones', async () => {
    kjerne.svar['saldoberegner.ibAvvik'] = () => [
      { kontonummer: 1920, kontonavn: 'Bank', lagret: '1', fort: '2', melding: 'Inngående saldo avviker.' },
    ];
    render(<SkattemeldingView />);
    expect((await screen.findByTestId('ib-avvik')).textContent).toContain('Inngående saldo avviker.');
  });

  it('copies all figures as plain digits, tab-separated under a header line', () => {
    expect(alleTall(POSTER as never)).toBe(
      'Felt\tNavn\tBeløp\n9000\tSalgsinntekt\t-1235\n9100\tVarekostnad\t0\n9500\tDriftsresultat\t-1235\n9600\tRenteinntekter\t10',
    );
  });

  it("shows the core's word on the identity number, and blocks the download while the preview has errors", async () => {
    const ugyldig = 'Fødselsnummeret må ha 11 sifre.';
    kjerne.svar['skattemelding.forhaandsvis'] = ({ foedselsnummer }) => {
      if (foedselsnummer === '0101001235') throw new BroFeil({ feil: ugyldig, kode: FEILKODE.ugyldigFoedselsnummer });
      return FORHAANDSVISNING;
    };
    render(<SkattemeldingView />);
    const felt = await screen.findByLabelText('Fødselsnummeret ditt');
    expect(felt.getAttribute('aria-describedby')).toBeTruthy();
    expect(document.getElementById(felt.getAttribute('aria-describedby')!)?.textContent).toContain('11 sifrene');
    fireEvent.change(felt, { target: { value: '01010a01235' } });
    expect((felt as HTMLInputElement).value).toBe('0101001235');
    fireEvent.click(screen.getByRole('button', { name: /Generer \+ forhåndsvis/ }));
    expect(await screen.findByText(ugyldig, { selector: '.skm-feilboks' })).toBeTruthy();

    fireEvent.change(felt, { target: { value: '01010012357' } });
    fireEvent.click(screen.getByRole('button', { name: /Generer \+ forhåndsvis/ }));
    const dialog = await screen.findByRole('dialog', { name: 'Næringsspesifikasjon for 2025' });
    expect(dialog.textContent).toContain('1 feil — kan ikke sendes inn');
    expect(dialog.textContent).toMatch(/⚠ Differanse: −5,00\skr/);
    expect(dialog.textContent).toContain('Filstørrelse: ~4,0\u00a0kB');
    expect((screen.getByRole('button', { name: /Last ned XML/ }) as HTMLButtonElement).disabled).toBe(true);
    expect((screen.getByRole('button', { name: /Send direkte/ }) as HTMLButtonElement).disabled).toBe(true);
  });

  it('takes the guide file name from the last segment of the chosen path', () => {
    expect(filnavnAv('/home/ola/Nedlastinger/fil.xml', 'x.xml')).toBe('fil.xml');
    expect(filnavnAv('C:\\Users\\ola\\fil.xml', 'x.xml')).toBe('fil.xml');
    expect(filnavnAv('/home/ola/', 'x.xml')).toBe('x.xml');
  });
});

describe('AltinnVeileder', () => {
  it('moves on one step at a time and offers the organisation number only when there is one', async () => {
    const { AltinnVeileder, veiledningssteg } = await import('./AltinnVeileder');
    expect(veiledningssteg(2025, null, null)[5].handling).toEqual({ type: 'ingen' });
    expect(veiledningssteg(2025, null, null)[4].beskrivelse).toBe(
      'Velg XML-filen du nettopp lastet ned fra Brakvo. Den ligger sannsynligvis i Nedlastinger-mappa.',
    );
    render(<AltinnVeileder aar={2025} xmlFilnavn="n.xml" organisasjonsnummer="974760673" onLukk={() => {}} />);
    for (let i = 0; i < 5; i++) fireEvent.click(screen.getByRole('button', { name: /Markér som gjort/ }));
    await waitFor(() => expect(screen.getByText('5 av 8 fullført')).toBeTruthy());
    expect(screen.getByRole('button', { name: /Kopier 974760673/ })).toBeTruthy();
    for (let i = 0; i < 2; i++) fireEvent.click(screen.getByRole('button', { name: /Markér som gjort/ }));
    fireEvent.click(screen.getByRole('button', { name: /Ferdig!/ }));
    expect(screen.getByText('Skattemeldingen din er sendt!')).toBeTruthy();
  });
});
