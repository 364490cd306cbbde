// The imports' analysis runs in the core as a job: a wizard opened again while it runs shows its
// progress, then the preview it gave, and imports the source that analysis named.
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import type { ReactElement } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Jobbnavn, Jobbstand } from '../../data/fremdrift';
import { ingenJobb } from '../../testing/jobb';
import { kjerne } from '../../testing/kjerne';
import { glemGitteUtfall, SPOR_MS } from '../../widgets/useJobb';
import { HovedbokImportModal } from './HovedbokImportModal';
import { SaftImportModal } from './SaftImportModal';
import { FEILKODE } from '../../data/feilkoder';

vi.mock('../../data/bridge', async (original) => ({
  ...(await original<typeof import('../../data/bridge')>()),
  invoke: (await import('../../testing/kjerne')).kjerne.invoke,
}));

const SAFT = {
  kildeSti: '/home/eier/fiken',
  kildeType: 'mappe',
  saftFunnet: true,
  firmaNavn: 'Fjordlys AS',
  organisasjonsnummer: '',
  periode: '2025',
  antallKontoer: 10,
  antallNyeKontoer: 2,
  antallTransaksjoner: 7,
  antallVedlegg: 0,
  vedleggKoblet: 0,
  vedleggIkkeKoblet: 0,
  vedleggUtenBilag: [],
  firmafelt: [],
  feil: [],
  advarsler: [],
};
const HOVEDBOK = {
  sti: '/home/eier/hovedbok.csv',
  antallRader: 4,
  antallBilag: 3,
  antallNyeKontoer: 0,
  antallIBLinjer: 0,
  feil: [],
  advarsler: [],
  ubalanserteBilag: [],
};

const TILFELLER: {
  navn: string;
  jobb: Jobbnavn;
  vis: () => ReactElement;
  analyse: object;
  stiVises: string;
  importer: string;
  knapp: string;
  sendt: Record<string, unknown>;
}[] = [
  {
    navn: 'ledger CSV',
    jobb: 'hovedbokanalyse',
    vis: () => <HovedbokImportModal onLukk={() => {}} onImportert={() => {}} />,
    analyse: HOVEDBOK,
    stiVises: '/home/eier/hovedbok.csv',
    importer: 'dataImport.importerHovedbokCsv',
    knapp: 'Importer 3 bilag',
    sendt: { sti: '/home/eier/hovedbok.csv' },
  },
  {
    navn: 'SAF-T archive folder',
    jobb: 'saftanalyse',
    vis: () => <SaftImportModal onLukk={() => {}} onImportert={() => {}} />,
    analyse: SAFT,
    stiVises: '📁 /home/eier/fiken',
    importer: 'dataImport.importerSaft',
    knapp: 'Importer 7 bilag',
    sendt: { type: 'mappe', sti: '/home/eier/fiken', bekreftAnnetForetak: false },
  },
];

beforeEach(() => {
  vi.useFakeTimers();
  kjerne.nullstill();
  glemGitteUtfall();
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe('an import wizard coming back to a running analysis', () => {
  it.each(TILFELLER)('$navn: progress, then the preview, then the import of that source', async (t) => {
    let stand: Jobbstand = { ...ingenJobb, nr: 1, kjorer: true, ferdig: 1, totalt: 2, etikett: 'Analyserer' };
    kjerne.svar['fremdrift.stand'] = (a) => (a.jobb === t.jobb ? stand : ingenJobb);
    kjerne.svar[t.importer] = () => new Promise(() => {}); // the import itself is not the matter here
    render(t.vis());
    await act(() => vi.advanceTimersByTimeAsync(0));
    expect(screen.getByRole('progressbar').textContent).toBe('50 % — Analyserer…');

    stand = { ...stand, kjorer: false, ferdig: 2, utfall: { ok: true, svar: t.analyse } };
    await act(() => vi.advanceTimersByTimeAsync(SPOR_MS));
    expect(screen.queryByRole('progressbar')).toBeNull();
    expect(screen.getByText(t.stiVises)).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: t.knapp }));
    await act(() => vi.advanceTimersByTimeAsync(0));
    expect(kjerne.kall(t.importer)).toEqual([t.sendt]);
  });

  it('a failed analysis found on return is shown at the pick step', async () => {
    kjerne.svar['fremdrift.stand'] = (a) =>
      a.jobb === 'hovedbokanalyse' ? { ...ingenJobb, nr: 1, kjorer: true } : ingenJobb;
    render(<HovedbokImportModal onLukk={() => {}} onImportert={() => {}} />);
    await act(() => vi.advanceTimersByTimeAsync(0));
    kjerne.svar['fremdrift.stand'] = (a) =>
      a.jobb === 'hovedbokanalyse'
        ? {
            ...ingenJobb,
            nr: 1,
            utfall: { ok: false, feil: { feil: 'Fant ikke filen /home/eier/borte.csv.', kode: FEILKODE.ikkeFunnet } },
          }
        : ingenJobb;
    await act(() => vi.advanceTimersByTimeAsync(SPOR_MS));
    expect(screen.getByRole('alert').textContent).toContain('Fant ikke filen /home/eier/borte.csv.');
    expect(screen.getByRole('button', { name: 'Velg fil...' })).toBeTruthy();
  });
});
