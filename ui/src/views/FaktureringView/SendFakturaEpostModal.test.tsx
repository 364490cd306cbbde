import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { kjerne } from '../../testing/kjerne';
import { SendFakturaEpostModal } from './SendFakturaEpostModal';

vi.mock('../../data/bridge', async (original) => ({
  ...(await original<typeof import('../../data/bridge')>()),
  invoke: (await import('../../testing/kjerne')).kjerne.invoke,
}));

const utkast = (til: string) => ({
  til,
  emne: 'Faktura 1001 fra Bjørkås Snekkeri',
  tekst: 'Hei Ola,\n',
  filnavn: 'Faktura-1001-Ola Nordmann AS.pdf',
  kundenavn: 'Ola Nordmann AS',
  beloep: '2\u00a0500,00\u00a0kr',
});

beforeEach(() => kjerne.nullstill());
afterEach(cleanup);

const felt = (navn: string) => screen.getByLabelText(navn) as HTMLInputElement;

describe('SendFakturaEpostModal', () => {
  it('asks for an address the customer lacks, and names the attachment', () => {
    render(
      <SendFakturaEpostModal fakturaId={7} nummer={1001} utkast={utkast('')} onLukk={() => {}} onSendt={() => {}} />,
    );
    expect(
      screen.getByText('Ola Nordmann AS har ingen e-post registrert — fyll inn her, eller lagre den i Kunder.'),
    ).toBeTruthy();
    expect(screen.getByText(/Faktura-1001-Ola Nordmann AS\.pdf legges ved automatisk/)).toBeTruthy();
    expect(felt('Emne').value).toBe('Faktura 1001 fra Bjørkås Snekkeri');
  });

  it('sends what was typed, is busy meanwhile, and stays open with it on a refusal', async () => {
    let avvis: (e: unknown) => void = () => {};
    kjerne.svar['fakturaUtsending.sendFakturaEpost'] = () => new Promise((_, nei) => (avvis = nei));
    const onSendt = vi.fn();
    render(
      <SendFakturaEpostModal
        fakturaId={7}
        nummer={1001}
        utkast={utkast('ola@nordmann.no')}
        onLukk={() => {}}
        onSendt={onSendt}
      />,
    );
    fireEvent.change(felt('Emne'), { target: { value: 'Ny emnelinje' } });
    fireEvent.click(screen.getByRole('button', { name: /Send på e-post/ }));

    expect(kjerne.invoke).toHaveBeenCalledWith('fakturaUtsending.sendFakturaEpost', {
      fakturaId: 7,
      til: 'ola@nordmann.no',
      emne: 'Ny emnelinje',
      tekst: 'Hei Ola,\n',
    });
    expect(screen.getByRole('button', { name: /Sender…/ })).toBeTruthy();
    expect(screen.getAllByRole('button').every((b) => (b as HTMLButtonElement).disabled)).toBe(true);

    await act(async () => avvis(new Error('HTTP 502')));
    expect(screen.getByRole('alert').textContent).toBe('HTTP 502');
    expect(felt('Emne').value).toBe('Ny emnelinje');
    expect(screen.getAllByRole('button').some((b) => (b as HTMLButtonElement).disabled)).toBe(false);
    expect(onSendt).not.toHaveBeenCalled();
  });
});
