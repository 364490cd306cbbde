import { act, cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { BroFeil } from '../../data/bridge';
import type { Kunde } from '../../data/kundeDb';
import KunderView from './KunderView';
import { kjerne } from '../../testing/kjerne';
import { kunde } from '../../testing/poster';
import { FEILKODE } from '../../data/feilkoder';

vi.mock('../../data/bridge', async (original) => ({
  ...(await original<typeof import('../../data/bridge')>()),
  invoke: (await import('../../testing/kjerne')).kjerne.invoke,
}));

const FIRMA = kunde({
  id: 1,
  navn: 'Fjordlys Elektro AS',
  organisasjonsnummer: '923 609 016',
  adresse: 'Strandkaien 4',
  postnummer: '5003',
  poststed: 'Bergen',
  epost: 'post@fjordlys.no',
});
const PERSON = kunde({ id: 2, navn: 'Kari Hansen', poststed: 'Voss' });

let liste: Kunde[];

beforeEach(() => {
  liste = [FIRMA, PERSON];
  kjerne.svar = {
    'kundeDb.alle': () => liste,
    'kundeDb.nesteKundenummer': () => 1003,
    'kundeDb.slett': () => null,
    'kundeDb.slettSporsmaal': (a) => `Spørsmål fra kjernen om kunde ${a.id as number}`,
  };
});
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
  kjerne.nullstill();
});

const { kall } = kjerne;
const kort = () => screen.queryAllByTestId('kunde-kort').map((k) => k.closest('.liste-kort') as HTMLElement);

describe('KunderView', () => {
  it('shows "Laster..." and then the empty state', async () => {
    let alle!: (k: Kunde[]) => void;
    kjerne.svar['kundeDb.alle'] = () => new Promise((ok) => (alle = ok));
    render(<KunderView />);
    expect(screen.getByText('Laster...')).toBeTruthy();
    await act(async () => alle([]));
    expect(screen.queryByText('Laster...')).toBeNull();
    expect(screen.getByText('Ingen kunder enda')).toBeTruthy();
    expect(screen.getByText('Klikk «Ny kunde» — bruk Brønnøysund-oppslag for rask utfylling')).toBeTruthy();
    expect(screen.getByTestId('antall-kunder').textContent).toBe('0 kunder');
  });

  it('shows a company in blue with its details and a person in purple with only what is there', async () => {
    render(<KunderView />);
    await screen.findByText('Fjordlys Elektro AS');
    expect(screen.getByTestId('antall-kunder').textContent).toBe('2 kunder');
    const [firma, person] = kort();
    expect(firma.querySelector('.flis')!.className).toContain('flis--blue');
    expect(within(firma).getByLabelText('Firma')).toBeTruthy();
    const tekster = (k: HTMLElement) =>
      [...k.querySelectorAll('.kunde-kort-detaljer > span')].map((s) => s.textContent!.trim());
    expect(within(firma).getByText('#1001')).toBeTruthy();
    expect(tekster(firma)).toEqual(['Org.nr 923 609 016', 'Strandkaien 4, 5003, Bergen', 'post@fjordlys.no']);
    expect(person.querySelector('.flis')!.className).toContain('flis--purple');
    expect(within(person).getByLabelText('Person')).toBeTruthy();
    expect(tekster(person)).toEqual(['Voss']);
    expect(within(person).getByTitle('Slett kunde')).toBeTruthy();
  });

  it('deletes only after yes, and shows a refusal while the card stays', async () => {
    const spurt = vi.spyOn(window, 'confirm').mockReturnValue(false);
    render(<KunderView />);
    await screen.findByText('Kari Hansen');
    fireEvent.click(within(kort()[1]).getByTitle('Slett kunde'));
    // The question is the core's, which names the invoice templates that go with the customer.
    await waitFor(() => expect(spurt).toHaveBeenCalledWith('Spørsmål fra kjernen om kunde 2'));
    expect(kall('kundeDb.slettSporsmaal')).toEqual([{ id: 2 }]);
    expect(kall('kundeDb.slett')).toEqual([]);
    expect(screen.queryByRole('dialog')).toBeNull();

    spurt.mockReturnValue(true);
    kjerne.svar['kundeDb.slett'] = () => {
      throw new BroFeil({
        feil: 'Kunden har tilbud og kan ikke slettes. Slett tilbudene først.',
        kode: FEILKODE.harTilbud,
      });
    };
    fireEvent.click(within(kort()[0]).getByTitle('Slett kunde'));
    expect((await screen.findByRole('alert')).textContent).toBe(
      'Kunden har tilbud og kan ikke slettes. Slett tilbudene først.',
    );
    expect(kort()).toHaveLength(2);

    kjerne.svar['kundeDb.slett'] = (a) => {
      liste = liste.filter((k) => k.id !== a.id);
      return null;
    };
    fireEvent.click(within(kort()[1]).getByTitle('Slett kunde'));
    await waitFor(() => expect(kort()).toHaveLength(1));
    expect(screen.queryByRole('alert')).toBeNull();
    expect(kall('kundeDb.slett').slice(1)).toEqual([{ id: 2 }]);
    expect(screen.getByTestId('antall-kunder').textContent).toBe('1 kunde');
  });

  it('opens the editor on a card and reloads the list after saving', async () => {
    kjerne.svar['kundeDb.oppdater'] = (a) => {
      const k = a.kunde as Kunde;
      liste = liste.map((x) => (x.id === k.id ? { ...x, navn: k.navn } : x));
      return null;
    };
    render(<KunderView />);
    fireEvent.click(await screen.findByText('Kari Hansen'));
    const dialog = screen.getByRole('dialog', { name: 'Rediger kunde' });
    const navn = within(dialog).getByLabelText('Firmanavn / navn *') as HTMLInputElement;
    expect(navn.value).toBe('Kari Hansen');
    fireEvent.change(navn, { target: { value: 'Kari Hansen Bygg' } });
    fireEvent.click(within(dialog).getByRole('button', { name: 'Lagre' }));
    await screen.findByText('Kari Hansen Bygg');
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(kall('kundeDb.alle')).toHaveLength(2);

    fireEvent.click(screen.getByRole('button', { name: 'Ny kunde' }));
    expect(await screen.findByText('Kunde nr. 1003')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Avbryt' }));
    expect(screen.queryByRole('dialog')).toBeNull();
  });

  it('drops a register answer that arrives after the editor was closed', async () => {
    let slipp!: () => void;
    kjerne.svar['brreg.hentEnhetFraBrreg'] = () =>
      new Promise(
        (ok) =>
          (slipp = () =>
            ok({
              organisasjonsnummer: '923609016',
              navn: 'SEN AS',
              adresse: 'Vei 1',
              postnummer: '0150',
              poststed: 'Oslo',
              land: 'Norge',
              mvaRegistrert: false,
              organisasjonsform: 'AS',
            })),
      );
    const feilmeldinger = vi.spyOn(console, 'error');
    render(<KunderView />);
    await screen.findByText('Kari Hansen');
    fireEvent.click(screen.getByRole('button', { name: 'Ny kunde' }));
    fireEvent.change(screen.getByLabelText('Organisasjonsnummer (9 sifre)'), { target: { value: '923609016' } });
    fireEvent.click(screen.getByRole('button', { name: 'Avbryt' }));
    fireEvent.click(screen.getByRole('button', { name: 'Ny kunde' }));
    await act(async () => slipp());
    const dialog = screen.getByRole('dialog', { name: 'Ny kunde' });
    expect((within(dialog).getByLabelText('Firmanavn / navn *') as HTMLInputElement).value).toBe('');
    expect((within(dialog).getByLabelText('Organisasjonsnummer (9 sifre)') as HTMLInputElement).value).toBe('');
    expect(within(dialog).queryByTestId('oppslag-ikon')).toBeNull();
    expect(within(dialog).queryByText(/Funnet i Brønnøysund/)).toBeNull();
    expect(feilmeldinger).not.toHaveBeenCalled();
  });
});
