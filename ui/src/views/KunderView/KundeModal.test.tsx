import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { BroFeil } from '../../data/bridge';
import type { BrregEnhet } from '../../data/brreg';
import type { Kunde } from '../../data/kundeDb';
import KundeModal from './KundeModal';
import { kjerne } from '../../testing/kjerne';
import { ASMUND, FJORDLYS, kunde as kundepost } from '../../testing/poster';
import { FEILKODE } from '../../data/feilkoder';

vi.mock('../../data/bridge', async (original) => ({
  ...(await original<typeof import('../../data/bridge')>()),
  invoke: (await import('../../testing/kjerne')).kjerne.invoke,
}));

const kunde = (felter: Partial<Kunde> = {}) => kundepost({ id: 7, nummer: 1004, navn: 'Mitt Firma', ...felter });

// Each register look-up waits until the test answers it.
interface Oppslag {
  nr: string;
  svar: (enhet: BrregEnhet) => Promise<void>;
  feil: (e: unknown) => Promise<void>;
}
let oppslag: Oppslag[];

beforeEach(() => {
  oppslag = [];
  kjerne.svar = {
    'kundeDb.nesteKundenummer': () => 1001,
    'kundeDb.opprett': () => ({ id: 1, nummer: 1001 }),
    'kundeDb.oppdater': () => null,
    'brreg.hentEnhetFraBrreg': (a) =>
      new Promise((ok, nei) => {
        const ferdig = () => act(async () => undefined);
        oppslag.push({
          nr: a.organisasjonsnummer as string,
          svar: (enhet) => (ok(enhet), ferdig()),
          feil: (e) => (nei(e), ferdig()),
        });
      }),
  };
});
afterEach(() => {
  cleanup();
  kjerne.nullstill();
});

const { kall } = kjerne;
const felt = (navn: string) => screen.getByLabelText(navn, { exact: false }) as HTMLInputElement;
const skriv = (navn: string, verdi: string) => fireEvent.change(felt(navn), { target: { value: verdi } });
const orgnr = (verdi: string) => skriv('Organisasjonsnummer (9 sifre)', verdi);
const tilstand = () => screen.queryByTestId('oppslag-ikon')?.dataset.tilstand ?? 'ingen';
const oppslagTekst = () => document.querySelector('.kunde-oppslag-tekst')?.textContent ?? null;
const utfylt = () => ['Firmanavn / navn *', 'Gateadresse', 'Postnr.', 'Poststed'].map((n) => felt(n).value);

function aapne(k: Kunde | null = null) {
  const hendelser = { onLagret: vi.fn(), onLukk: vi.fn() };
  render(<KundeModal kunde={k} {...hendelser} />);
  return hendelser;
}

describe('register look-up', () => {
  const senSvar: [string, (o: Oppslag) => Promise<void>][] = [
    ['a found entity', (o) => o.svar(FJORDLYS)],
    [
      'not found',
      (o) => o.feil(new BroFeil({ feil: 'Fant ikke firmaet i Brønnøysundregisteret.', kode: FEILKODE.ikkeFunnet })),
    ],
    ['a network error', (o) => o.feil(new BroFeil({ feil: 'Nettverksfeil: HTTP 500', kode: FEILKODE.nettverk }))],
  ];
  it.each(senSvar)(
    'an answer (%s) for a number no longer typed fills nothing and leaves the new state',
    async (_, besvar) => {
      aapne();
      orgnr('923609016');
      expect(tilstand()).toBe('soker');
      orgnr('912345678');
      expect(oppslag.map((o) => o.nr)).toEqual(['923609016', '912345678']);

      await besvar(oppslag[0]);
      expect(utfylt()).toEqual(['', '', '', '']);
      expect(tilstand()).toBe('soker');
      expect(oppslagTekst()).toBeNull();

      await oppslag[1].svar(ASMUND);
      expect(utfylt()).toEqual(['Ærlig Åsmund Øvrebø', 'Storgata 1', '9008', 'Tromsø']);
      expect(oppslagTekst()).toBe('Funnet i Brønnøysund: Ærlig Åsmund Øvrebø');
      expect(tilstand()).toBe('funnet');
    },
  );

  it('keeps an answer that came while the number was incomplete until the ninth digit is back, asking once', async () => {
    aapne();
    orgnr('92360901');
    expect(tilstand()).toBe('ingen');
    expect(oppslag).toHaveLength(0);
    orgnr('923609016');
    orgnr('92360901');
    await oppslag[0].svar(FJORDLYS);
    expect(utfylt()).toEqual(['', '', '', '']);
    expect(tilstand()).toBe('ingen');
    expect(oppslagTekst()).toBeNull();

    orgnr('923609016');
    expect(utfylt()).toEqual(['FJORDLYS ELEKTRO AS', 'Strandkaien 4, 3. etasje', '5003', 'Bergen']);
    expect(oppslagTekst()).toBe('Funnet i Brønnøysund: FJORDLYS ELEKTRO AS');

    // Retyping the same ninth digit shows the answer again without asking or filling anew.
    skriv('Poststed', '');
    orgnr('92360901');
    expect(oppslagTekst()).toBeNull();
    orgnr('923609016');
    expect(tilstand()).toBe('funnet');
    expect(felt('Poststed').value).toBe('');
    expect(oppslag).toHaveLength(1);
  });

  it('fills only empty fields, always takes the country, and saves the number with its spaces', async () => {
    const { onLagret } = aapne(kunde({ poststed: 'Oslo', land: 'Sverige', telefon: '12345678' }));
    orgnr('923 609 01');
    expect(oppslag).toHaveLength(0);
    orgnr('923 609 016');
    expect(oppslag.map((o) => o.nr)).toEqual(['923609016']);
    await oppslag[0].svar({ ...FJORDLYS, land: 'Danmark' });
    expect(utfylt()).toEqual(['Mitt Firma', 'Strandkaien 4, 3. etasje', '5003', 'Oslo']);
    expect(oppslagTekst()).toBe('Funnet i Brønnøysund: FJORDLYS ELEKTRO AS');

    fireEvent.click(screen.getByRole('button', { name: 'Lagre' }));
    await waitFor(() => expect(onLagret).toHaveBeenCalled());
    expect(kall('kundeDb.oppdater')).toEqual([
      {
        kunde: {
          id: 7,
          navn: 'Mitt Firma',
          organisasjonsnummer: '923 609 016',
          adresse: 'Strandkaien 4, 3. etasje',
          postnummer: '5003',
          poststed: 'Oslo',
          land: 'Danmark',
          epost: '',
          telefon: '12345678',
          kontaktperson: '',
          betalingsfristDager: '14',
          notater: '',
        },
      },
    ]);
  });

  it('does not look up a saved customer on opening, only when the number is changed', async () => {
    aapne(kunde({ organisasjonsnummer: '912345678', adresse: 'Egen vei 2' }));
    expect(tilstand()).toBe('ingen');
    expect(oppslag).toHaveLength(0);
    orgnr('923609016');
    expect(tilstand()).toBe('soker');
    expect(oppslag).toHaveLength(1);
  });

  const feilSvar: [string, unknown, string, string][] = [
    [
      '410/404',
      new BroFeil({ feil: 'Fant ikke firmaet i Brønnøysundregisteret.', kode: FEILKODE.ikkeFunnet }),
      'ikke_funnet',
      'Ikke funnet i Brønnøysund — du må fylle ut manuelt.',
    ],
    [
      'a register error',
      new BroFeil({ feil: 'Nettverksfeil: HTTP 500', kode: FEILKODE.nettverk }),
      'feil',
      'Nettverksfeil: HTTP 500',
    ],
    [
      'no connection at all',
      new BroFeil({ feil: 'Could not resolve host: data.brreg.no', kode: null }),
      'feil',
      'Could not resolve host: data.brreg.no',
    ],
  ];
  it.each(feilSvar)(
    '%s shows its state and message and does not block saving by hand',
    async (_, feil, ventet, tekst) => {
      const { onLagret } = aapne();
      orgnr('923609016');
      await oppslag[0].feil(feil);
      expect(tilstand()).toBe(ventet);
      expect(oppslagTekst()).toBe(tekst);
      expect(utfylt()).toEqual(['', '', '', '']);
      skriv('Firmanavn / navn *', 'Håndskrevet AS');
      fireEvent.click(screen.getByRole('button', { name: 'Lagre' }));
      await waitFor(() => expect(onLagret).toHaveBeenCalled());
      expect(kall('kundeDb.opprett')[0]).toMatchObject({
        kunde: { navn: 'Håndskrevet AS', organisasjonsnummer: '923609016', land: 'Norge' },
      });
    },
  );
});

describe('saving', () => {
  it('shows the offered number, sends no number of its own and closes on success', async () => {
    let nummer!: (n: number) => void;
    kjerne.svar['kundeDb.nesteKundenummer'] = () => new Promise((ok) => (nummer = ok));
    const { onLagret } = aapne();
    expect(screen.getByRole('dialog', { name: 'Ny kunde' })).toBeTruthy();
    expect(screen.getByTestId('kunde-nummer').textContent).toBe('Kunde nr. ...');
    await act(async () => nummer(1003));
    expect(screen.getByTestId('kunde-nummer').textContent).toBe('Kunde nr. 1003');

    const lagre = screen.getByRole('button', { name: 'Lagre' }) as HTMLButtonElement;
    skriv('Firmanavn / navn *', '   ');
    expect(lagre.disabled).toBe(true);
    skriv('Firmanavn / navn *', ' Ola Nordmann ');
    skriv('E-post', 'ola@example.no');
    skriv('Betalingsfrist (dager)', '30');
    skriv('Notater', 'Ringer før levering');
    fireEvent.click(lagre);
    await waitFor(() => expect(onLagret).toHaveBeenCalled());
    const sendt = kall('kundeDb.opprett')[0].kunde as Record<string, unknown>;
    expect(sendt).toMatchObject({
      navn: ' Ola Nordmann ',
      epost: 'ola@example.no',
      betalingsfristDager: '30',
      notater: 'Ringer før levering',
      land: 'Norge',
    });
    expect(sendt).not.toHaveProperty('nummer');
    expect(sendt).not.toHaveProperty('opprettet');
  });

  it('offers the country, Norway for a new customer, and saves the one typed', async () => {
    const { onLagret } = aapne();
    const land = screen.getByLabelText('Land') as HTMLInputElement;
    expect(land.value).toBe('Norge');
    skriv('Firmanavn / navn *', 'Svensson AB');
    skriv('Land', 'Sverige');
    fireEvent.click(screen.getByRole('button', { name: 'Lagre' }));
    await waitFor(() => expect(onLagret).toHaveBeenCalled());
    expect(kall('kundeDb.opprett')[0]).toMatchObject({ kunde: { navn: 'Svensson AB', land: 'Sverige' } });
  });

  const avslag: [string, string, string][] = [
    ['Betalingsfrist (dager)', '2.5', 'Betalingsfrist må være et helt antall dager mellom 1 og 90.'],
    ['Organisasjonsnummer (9 sifre)', '1234567890', 'Organisasjonsnummer må være 9 sifre (eller stå tomt).'],
  ];
  it.each(avslag)('shows the core refusal of %s = %s and lets the owner try again', async (navn, verdi, melding) => {
    let avvis!: (e: unknown) => void;
    kjerne.svar['kundeDb.oppdater'] = () => new Promise((_, nei) => (avvis = nei));
    const { onLagret } = aapne(kunde());
    expect(screen.getByRole('dialog', { name: 'Rediger kunde' })).toBeTruthy();
    expect(screen.getByTestId('kunde-nummer').textContent).toBe('Kunde nr. 1004');
    skriv(navn, verdi);
    fireEvent.click(screen.getByRole('button', { name: 'Lagre' }));
    const knapp = screen.getByRole('button', { name: 'Lagrer...' }) as HTMLButtonElement;
    expect(knapp.disabled).toBe(true);
    await act(async () => avvis(new BroFeil({ feil: melding, kode: FEILKODE.ugyldigKunde, felt: 'x' })));
    expect(screen.getByRole('alert').textContent).toBe(melding);
    expect((screen.getByRole('button', { name: 'Lagre' }) as HTMLButtonElement).disabled).toBe(false);
    expect(onLagret).not.toHaveBeenCalled();
    expect(
      (kall('kundeDb.oppdater')[0].kunde as Record<string, unknown>)[
        navn.startsWith('Betaling') ? 'betalingsfristDager' : 'organisasjonsnummer'
      ],
    ).toBe(verdi);
    expect(kall('kundeDb.nesteKundenummer')).toEqual([]);
  });
});
