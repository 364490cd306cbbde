// Every screen with a year field: when the books' years cannot be read, the screen says why
// instead of waiting for a year that never comes.
import { cleanup, render, screen } from '@testing-library/react';
import type { ReactElement } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { BroFeil } from '../data/bridge';
import { kjerne } from '../testing/kjerne';
import { ElektroniskKommunikasjonModal } from './FradragView/ElektroniskKommunikasjonModal';
import FradragView from './FradragView/FradragView';
import { HjemmekontorModal } from './FradragView/HjemmekontorModal';
import { AarsskifteKort } from './InnstillingerView/AarsskifteKort';
import KjorebokView from './KjorebokView/KjorebokView';
import MvaRapportView from './MvaRapportView/MvaRapportView';
import RapporterView from './RapporterView/RapporterView';
import SkatteberegningView from './SkatteberegningView/SkatteberegningView';
import SkattemeldingView from './SkattemeldingView/SkattemeldingView';

vi.mock('../data/bridge', async (original) => ({
  ...(await original<typeof import('../data/bridge')>()),
  invoke: (await import('../testing/kjerne')).kjerne.invoke,
}));

const ingenting = () => {};
const SKJERMER: [string, () => ReactElement][] = [
  ['Rapporter', () => <RapporterView />],
  ['Skatteberegning', () => <SkatteberegningView />],
  ['Skattemelding', () => <SkattemeldingView />],
  ['Fradrag', () => <FradragView />],
  ['MVA-melding', () => <MvaRapportView />],
  ['Kjørebok', () => <KjorebokView />],
  ['Årsskifte', () => <AarsskifteKort onFerdig={ingenting} />],
  ['Hjemmekontor', () => <HjemmekontorModal aar={2026} standard="2240" onLukk={ingenting} onLagret={ingenting} />],
  ['Elektronisk kommunikasjon', () => <ElektroniskKommunikasjonModal onLukk={ingenting} onLagret={ingenting} />],
];

beforeEach(() => {
  kjerne.svar = {
    'bilagDb.aarsrom': () => Promise.reject(new BroFeil({ feil: 'database is locked', kode: null })),
    'fradrag.beregnHjemmekontor': () => ({ andelProsent: '0', fradrag: '2240', forStort: false }),
  };
});
afterEach(() => {
  cleanup();
  kjerne.nullstill();
});

describe('the year field', () => {
  it.each(SKJERMER)('%s shows why the years could not be read', async (_navn, skjerm) => {
    render(skjerm());
    expect((await screen.findByRole('alert')).textContent).toContain('database is locked');
    expect(screen.queryByText('Laster...')).toBeNull();
  });
});
