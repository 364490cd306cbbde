import { act, cleanup, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { kjerne } from '../../testing/kjerne';
import MobilKvitteringModal from './MobilKvitteringModal';

vi.mock('../../data/bridge', async (original) => ({
  ...(await original<typeof import('../../data/bridge')>()),
  invoke: (await import('../../testing/kjerne')).kjerne.invoke,
}));

const START = { opplastingsUrl: 'https://rele.example/opp/1', qrBilde: 'data:image/png;base64,AAAA' };
const ventTick = () => act(async () => {});

beforeEach(() => {
  kjerne.nullstill();
  vi.useFakeTimers();
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe('MobilKvitteringModal', () => {
  it('shows the QR code, polls every 3 s and hands the received file on after 500 ms', async () => {
    kjerne.svar['mobilKvittering.start'] = () => START;
    let ventende: unknown[] = [];
    kjerne.svar['mobilKvittering.sjekk'] = () => ({ kvitteringer: ventende });
    kjerne.svar['mobilKvittering.hent'] = () => ({
      filnavn: 'kvittering.jpg',
      mimeType: 'image/jpeg',
      data: btoa('jpeg'),
    });
    const mottatt = vi.fn();
    render(<MobilKvitteringModal onLukk={() => {}} onKvitteringMottatt={mottatt} />);
    expect(screen.getByText('Genererer QR-kode...')).toBeTruthy();
    await ventTick();
    expect(screen.getByAltText('QR-kode')).toBeTruthy();
    expect(screen.getByText('Venter på opplasting...')).toBeTruthy();
    expect(screen.getByText(START.opplastingsUrl)).toBeTruthy();
    expect(kjerne.kall('mobilKvittering.sjekk')).toHaveLength(1);

    ventende = [{ id: 'k1', filnavn: 'kvittering.jpg', mimeType: 'image/jpeg' }];
    await act(async () => vi.advanceTimersByTime(3000));
    expect(kjerne.kall('mobilKvittering.hent')[0]).toEqual({ id: 'k1', filnavn: 'kvittering.jpg' });
    expect(screen.getByText('Kvittering mottatt!')).toBeTruthy();
    expect(mottatt).not.toHaveBeenCalled();
    await act(async () => vi.advanceTimersByTime(500));
    const fil = mottatt.mock.calls[0][0] as File;
    expect(fil.name).toBe('kvittering.jpg');
    expect(fil.type).toBe('image/jpeg');
    // Done: no more polls.
    await act(async () => vi.advanceTimersByTime(9000));
    expect(kjerne.kall('mobilKvittering.sjekk')).toHaveLength(2);
  });

  it('shows a failed download and goes on waiting', async () => {
    kjerne.svar['mobilKvittering.start'] = () => START;
    kjerne.svar['mobilKvittering.sjekk'] = () => ({
      kvitteringer: [{ id: 'k1', filnavn: 'a.pdf', mimeType: 'application/pdf' }],
    });
    kjerne.svar['mobilKvittering.hent'] = () =>
      Promise.reject(new Error('Kunne ikke laste ned kvitteringen: HTTP 500'));
    render(<MobilKvitteringModal onLukk={() => {}} onKvitteringMottatt={() => {}} />);
    await ventTick();
    await ventTick();
    expect(screen.getByText('Kunne ikke laste ned kvitteringen: HTTP 500')).toBeTruthy();
    expect(screen.getByText('Venter på opplasting...')).toBeTruthy();
    await act(async () => vi.advanceTimersByTime(3000));
    expect(kjerne.kall('mobilKvittering.hent')).toHaveLength(2);
  });

  it('a refused start shows the relay’s words and no code; other failures begin with "Feil: "', async () => {
    kjerne.svar['mobilKvittering.start'] = () => Promise.reject(new Error('Kunne ikke starte sesjon: HTTP 500'));
    render(<MobilKvitteringModal onLukk={() => {}} onKvitteringMottatt={() => {}} />);
    await ventTick();
    expect(screen.getByText('Kunne ikke starte sesjon: HTTP 500')).toBeTruthy();
    expect(screen.queryByAltText('QR-kode')).toBeNull();
    cleanup();
    kjerne.svar['mobilKvittering.start'] = () => Promise.reject(new Error('Mottak fra mobil er ikke satt opp.'));
    render(<MobilKvitteringModal onLukk={() => {}} onKvitteringMottatt={() => {}} />);
    await ventTick();
    expect(screen.getByText('Feil: Mottak fra mobil er ikke satt opp.')).toBeTruthy();
  });
});
