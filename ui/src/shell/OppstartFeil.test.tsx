import { cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { BroFeil } from '../data/bridge';
import { kjerne } from '../testing/kjerne';
import { OppstartFeil } from './OppstartFeil';
import { FEILKODE } from '../data/feilkoder';

vi.mock('../data/bridge', async (original) => ({
  ...(await original<typeof import('../data/bridge')>()),
  invoke: (await import('../testing/kjerne')).kjerne.invoke,
}));

const INGEN_JOBB = { nr: 0, kjorer: false, ferdig: 0, totalt: 0, etikett: '', utfall: null };
const KOPIER = [
  { sti: '/b/brakvo-2026-03-09-20-15-00.db', navn: 'brakvo-2026-03-09-20-15-00.db', tidspunkt: '2026-03-09T20:15:00' },
  { sti: '/b/brakvo-2026-03-01-08-00-00.db', navn: 'brakvo-2026-03-01-08-00-00.db', tidspunkt: '2026-03-01T08:00:00' },
];

beforeEach(() => {
  kjerne.svar['fremdrift.stand'] = () => INGEN_JOBB;
});
afterEach(() => {
  cleanup();
  kjerne.nullstill();
});

describe('OppstartFeil', () => {
  it.each([
    [FEILKODE.regnskapLaast, 'Regnskapet er låst av et annet program. Lukk programmet …'],
    [FEILKODE.diskFull, 'Disken er full, så regnskapet kan ikke åpnes. …'],
    [FEILKODE.regnskapUtilgjengelig, 'Brakvo får ikke åpne regnskapsfilen …'],
  ])('says what is wrong for %s, names the file and offers to try again or start anew', async (kode, feil) => {
    kjerne.svar['plugin:process|restart'] = () => null;
    const proevIgjen = vi.fn();
    render(<OppstartFeil feil={new BroFeil({ feil, kode, fil: '/hjem/eier/brakvo.db' })} onProevIgjen={proevIgjen} />);
    expect(screen.getByRole('heading').textContent).toBe('Kunne ikke åpne regnskapet');
    expect(screen.getByText(feil)).toBeTruthy();
    expect(screen.getByText('/hjem/eier/brakvo.db')).toBeTruthy();
    expect(screen.queryByText('Tekniske detaljer')).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: 'Prøv igjen' }));
    expect(proevIgjen).toHaveBeenCalledTimes(1);
    fireEvent.click(screen.getByRole('button', { name: 'Start Brakvo på nytt' }));
    await waitFor(() => expect(kjerne.kall('plugin:process|restart')).toHaveLength(1));
  });

  it('lists the copies of a damaged book by time and restores the chosen one after the typed word', async () => {
    kjerne.svar['databaseKopier.gjenopprettDatabaseKopi'] = () => ({ sikkerhetskopiSti: '/b/s.db', databaseSti: '/d' });
    kjerne.svar['plugin:process|restart'] = () => null;
    const feil = new BroFeil({
      feil: 'Regnskapsfilen er skadet …',
      kode: FEILKODE.regnskapSkadet,
      fil: '/d',
      kopier: KOPIER,
    });
    render(<OppstartFeil feil={feil} onProevIgjen={() => {}} />);
    const valg = screen.getAllByRole('radio');
    expect(valg.map((v) => v.parentElement!.textContent)).toEqual([
      new Intl.DateTimeFormat('nb-NO', {
        day: '2-digit',
        month: '2-digit',
        year: 'numeric',
        hour: '2-digit',
        minute: '2-digit',
      }).format(new Date('2026-03-09T20:15:00Z')),
      expect.stringMatching(/^01\.03\.2026/),
    ]);
    expect((valg[0] as HTMLInputElement).checked).toBe(true);
    fireEvent.click(valg[1]);

    const knapp = screen.getByRole('button', { name: 'Gjenopprett valgt kopi' }) as HTMLButtonElement;
    const felt = screen.getByRole('textbox');
    for (const skrevet of ['', 'overskri', 'SLETT']) {
      fireEvent.change(felt, { target: { value: skrevet } });
      expect(knapp.disabled).toBe(true);
    }
    fireEvent.change(felt, { target: { value: ' overskriv ' } });
    expect(knapp.disabled).toBe(false);
    fireEvent.click(knapp);
    await waitFor(() =>
      expect(kjerne.kall('databaseKopier.gjenopprettDatabaseKopi')).toEqual([{ sti: KOPIER[1].sti }]),
    );
    expect(await screen.findByText('Regnskapet er gjenopprettet. Brakvo starter på nytt.')).toBeTruthy();
    await waitFor(() => expect(kjerne.kall('plugin:process|restart')).toHaveLength(1));
  });

  it('tells a damaged book without copies where else to turn', () => {
    render(
      <OppstartFeil
        feil={new BroFeil({ feil: 'Skadet', kode: FEILKODE.regnskapSkadet, fil: '/d', kopier: [] })}
        onProevIgjen={() => {}}
      />,
    );
    expect(screen.getByText(/Fant ingen kopier i backup-mappen/)).toBeTruthy();
    expect(screen.queryByRole('button')).toBeNull();
  });

  it('shows any other failure with its message, the stack folded away', () => {
    const feil = new Error('noe uventet');
    const { container } = render(<OppstartFeil feil={feil} onProevIgjen={() => {}} />);
    expect(screen.getByRole('heading').textContent).toBe('Kunne ikke starte appen');
    expect(screen.getByText('noe uventet')).toBeTruthy();
    expect(container.querySelector('details pre')!.textContent).toBe(feil.stack);
  });
});
