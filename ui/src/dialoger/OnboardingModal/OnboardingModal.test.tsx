import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { BroFeil } from '../../data/bridge';
import OnboardingModal from './OnboardingModal';
import { kjerne } from '../../testing/kjerne';
import { FJORDLYS } from '../../testing/poster';
import { FEILKODE } from '../../data/feilkoder';

vi.mock('../../data/bridge', async (original) => ({
  ...(await original<typeof import('../../data/bridge')>()),
  invoke: (await import('../../testing/kjerne')).kjerne.invoke,
}));

const bransje = (noekkel: string, navn: string, synligeSeksjoner: string[]) => ({
  noekkel,
  navn,
  beskrivelse: `Om ${navn}`,
  emoji: '💼',
  synligeSeksjoner,
});
const BRANSJER = [
  bransje('konsulent', 'Konsulent / IT', ['dashboard', 'bokforing', 'kunder', 'tilpasning', 'noe_nytt']),
  bransje('taxi', 'Taxi-sjåfør', ['dashboard', 'kjorebok']),
  bransje('annet', 'Annet / generell', ['dashboard']),
];

// What the first start stored: the year's start is the only field the form takes from it.
const FIRMA_LAGRET = { id: 1, navn: 'Lagret navn', organisasjonsnummer: '', regnskapsaarStart: '2026-01-01' };

let onLukk: ReturnType<typeof vi.fn>;

beforeEach(() => {
  kjerne.svar = {
    'regler.tabeller': () => ({ bransjer: BRANSJER }),
    'brreg.hentEnhetFraBrreg': () => FJORDLYS,
    'onboarding.fullfor': () => null,
    'onboarding.lagreFirma': () => null,
    'firmaDb.hent': () => ({ ...FIRMA_LAGRET }),
  };
  onLukk = vi.fn();
  vi.spyOn(console, 'error').mockImplementation(() => {});
});
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
  kjerne.nullstill();
});

const { kall } = kjerne;
const knapp = (navn: string | RegExp) => screen.getByRole('button', { name: navn }) as HTMLButtonElement;
const felt = (etikett: string) => screen.getByLabelText(etikett) as HTMLInputElement;

async function visModal() {
  render(<OnboardingModal onLukk={onLukk} />);
  await screen.findByText('Konsulent / IT');
}

async function tilFirmaSteg(noekkel = 'konsulent') {
  await visModal();
  fireEvent.click(document.querySelector(`[data-bransje="${noekkel}"]`)!);
  fireEvent.click(knapp(/Neste: firmainfo/));
  await screen.findByText('Fortell oss om firmaet');
}

async function slaaOpp(tekst: string) {
  fireEvent.change(screen.getByPlaceholderText('123456789'), { target: { value: tekst } });
  await act(async () => fireEvent.click(knapp('Slå opp')));
}

describe('step 1: the trade', () => {
  it('shows the trades of the core with their section counts; choosing one lists its sections', async () => {
    await visModal();
    expect(screen.getByText('Steg 1 av 2 — Hva slags ENK driver du? Vi tilpasser appen automatisk.')).toBeTruthy();
    expect(screen.getByText('5 seksjoner')).toBeTruthy();
    expect(knapp(/Neste: firmainfo/).disabled).toBe(true);

    fireEvent.click(document.querySelector('[data-bransje="konsulent"]')!);
    expect(screen.getByText('Disse seksjonene vises i sidemenyen for Konsulent / IT:')).toBeTruthy();
    const brikker = [...document.querySelectorAll('.brikke')].map((b) => b.textContent);
    expect(brikker).toEqual(['Dashboard', 'Bokføring', 'Kunder', 'Tilpasning', 'noe_nytt', '+ Tilpasning (alltid)']);
    expect(document.querySelector('[data-bransje="konsulent"]')!.getAttribute('aria-pressed')).toBe('true');
    expect(knapp(/Neste: firmainfo/).disabled).toBe(false);
  });

  it.each([
    ['no trade chosen', null, 'annet'],
    ['a trade chosen', 'taxi', 'taxi'],
  ])('skipping the whole wizard with %s finishes with "%s"', async (_navn, valg, forventet) => {
    await visModal();
    if (valg) fireEvent.click(document.querySelector(`[data-bransje="${valg}"]`)!);
    await act(async () => fireEvent.click(knapp('Hopp over hele veiviseren')));
    expect(kall('onboarding.fullfor')).toEqual([{ bransje: forventet }]);
    expect(onLukk).toHaveBeenCalledTimes(1);
  });
});

describe('step 2: the company', () => {
  it('"Neste" moves the focus to the first field of the company step, not to the page', async () => {
    // The test DOM lays nothing out; the focus skips what has no box, so each element gets one.
    vi.spyOn(Element.prototype, 'getClientRects').mockReturnValue([new DOMRect()] as unknown as DOMRectList);
    await tilFirmaSteg();
    expect(document.activeElement).not.toBe(document.body);
    expect(screen.getByRole('dialog').contains(document.activeElement)).toBe(true);
    expect(document.activeElement?.tagName).toBe('INPUT');
  });

  it('looks up the nine digits of a grouped number and shows what the register found', async () => {
    await tilFirmaSteg();
    await slaaOpp('923 609 016');
    expect(kall('brreg.hentEnhetFraBrreg')).toEqual([{ organisasjonsnummer: '923609016' }]);
    expect(screen.getByRole('status').textContent).toBe('Fant FJORDLYS ELEKTRO AS (AS) — MVA-registrert');
    expect(felt('Firmanavn').value).toBe('FJORDLYS ELEKTRO AS');
    expect(felt('Poststed').value).toBe('Bergen');
    expect((screen.getByRole('checkbox') as HTMLInputElement).checked).toBe(true);
  });

  it('refuses a number without nine digits before asking the register', async () => {
    await tilFirmaSteg();
    fireEvent.change(screen.getByPlaceholderText('123456789'), { target: { value: '12345678' } });
    expect(knapp('Slå opp').disabled).toBe(true);
    await slaaOpp('1234 5678');
    expect(screen.getByRole('alert').textContent).toBe('Skriv inn et 9-sifret organisasjonsnummer.');
    expect(kall('brreg.hentEnhetFraBrreg')).toEqual([]);
  });

  it('keeps a typed name while number and VAT status come from the register, and saves them', async () => {
    await tilFirmaSteg('taxi');
    fireEvent.change(felt('Firmanavn'), { target: { value: 'Mitt eget navn' } });
    fireEvent.change(felt('Telefon'), { target: { value: '41234567' } });
    await slaaOpp('923609016');
    expect(felt('Firmanavn').value).toBe('Mitt eget navn');

    await act(async () => fireEvent.click(knapp(/Fullfør/)));
    expect(kall('onboarding.lagreFirma')).toEqual([
      {
        bransje: 'taxi',
        firma: {
          navn: 'Mitt eget navn',
          organisasjonsnummer: '923609016',
          adresse: 'Strandkaien 4, 3. etasje',
          postnummer: '5003',
          poststed: 'Bergen',
          epost: '',
          telefon: '41234567',
          bankkonto: '',
          mvaRegistrert: true,
          regnskapsaarStart: '2026-01-01',
        },
      },
    ]);
    expect(onLukk).toHaveBeenCalledTimes(1);
  });

  it.each([
    [
      'a register refusal shows its own message',
      new BroFeil({ feil: 'Fant ikke firmaet i Brønnøysundregisteret.', kode: FEILKODE.ikkeFunnet }),
      'Fant ikke firmaet i Brønnøysundregisteret.',
    ],
    ['any other failure is prefixed', new Error('Connection refused'), 'Feil: Connection refused'],
    [
      'a refusal of another kind is prefixed',
      new BroFeil({ feil: 'Ukjent kommando', kode: null }),
      'Feil: Ukjent kommando',
    ],
  ])('%s and changes no field', async (_navn, feil, melding) => {
    kjerne.svar['brreg.hentEnhetFraBrreg'] = () => {
      throw feil;
    };
    await tilFirmaSteg();
    fireEvent.change(felt('Adresse'), { target: { value: 'Min vei 1' } });
    await slaaOpp('974760673');
    expect(screen.getByRole('alert').textContent).toBe(melding);
    expect(felt('Adresse').value).toBe('Min vei 1');
    expect(felt('Firmanavn').value).toBe('');
    expect((screen.getByRole('checkbox') as HTMLInputElement).checked).toBe(false);
  });

  it('stores the number typed by hand when the register cannot be reached, and starts the year on 1 January', async () => {
    kjerne.svar['brreg.hentEnhetFraBrreg'] = () => {
      throw new BroFeil({ feil: 'Fikk ikke kontakt med Brønnøysundregisteret.', kode: FEILKODE.nettverk });
    };
    await tilFirmaSteg();
    expect((document.querySelector('input[type="date"]') as HTMLInputElement).value).toBe('2026-01-01');
    await slaaOpp('974 760 673');
    fireEvent.change(felt('Firmanavn'), { target: { value: 'Snekker Lie' } });
    await act(async () => fireEvent.click(knapp(/Fullfør/)));
    const [lagret] = kall('onboarding.lagreFirma');
    expect(lagret.firma).toMatchObject({ navn: 'Snekker Lie', organisasjonsnummer: '974 760 673' });
  });

  it('a failing save shows its message, the dialog stays and "Fullfør" can be pressed again', async () => {
    let avvis: (e: Error) => void = () => {};
    kjerne.svar['onboarding.lagreFirma'] = () => new Promise((_ok, nei) => (avvis = nei));
    await tilFirmaSteg();
    fireEvent.click(knapp(/Fullfør/));
    expect(knapp(/Lagrer\.\.\./).disabled).toBe(true);
    const feil = new Error('database is locked');
    await act(async () => avvis(feil));
    expect(console.error).toHaveBeenCalledWith('Lagre firma-feil:', feil);
    expect(knapp(/Fullfør/).disabled).toBe(false);
    expect(onLukk).not.toHaveBeenCalled();
    expect(screen.getByRole('dialog')).toBeTruthy();
    expect(screen.getByRole('alert').textContent).toBe('database is locked');
  });

  it('"Tilbake" returns to the trades with the choice kept; skipping from step 2 stores nothing of the form', async () => {
    await tilFirmaSteg('taxi');
    fireEvent.change(felt('Firmanavn'), { target: { value: 'Glemt' } });
    fireEvent.click(knapp(/Tilbake/));
    expect(document.querySelector('[data-bransje="taxi"]')!.getAttribute('aria-pressed')).toBe('true');
    fireEvent.click(knapp(/Neste: firmainfo/));
    await act(async () => fireEvent.click(knapp('Hopp over (fyll inn senere)')));
    await waitFor(() => expect(onLukk).toHaveBeenCalledTimes(1));
    expect(kall('onboarding.fullfor')).toEqual([{ bransje: 'taxi' }]);
    expect(kall('onboarding.lagreFirma')).toEqual([]);
  });
});
