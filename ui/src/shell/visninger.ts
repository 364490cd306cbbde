import { lazy } from 'react';
import type { SeksjonId } from './seksjoner';

// Each section's view is its own chunk, named after the view, fetched on first use.
export const VISNINGER = {
  bokforing: lazy(() => import('../views/BokforingView/BokforingView')),
  fakturering: lazy(() => import('../views/FaktureringView/FaktureringView')),
  tilbud: lazy(() => import('../views/TilbudView/TilbudView')),
  gjentakende_fakturaer: lazy(() => import('../views/GjentakendeFakturaerView/GjentakendeFakturaerView')),
  faste_kostnader: lazy(() => import('../views/FasteKostnaderView/FasteKostnaderView')),
  kjorebok: lazy(() => import('../views/KjorebokView/KjorebokView')),
  fradrag: lazy(() => import('../views/FradragView/FradragView')),
  eiendeler: lazy(() => import('../views/EiendelerView/EiendelerView')),
  periodisering: lazy(() => import('../views/PeriodiseringView/PeriodiseringView')),
  likviditet: lazy(() => import('../views/LikviditetsbudsjettView/LikviditetsbudsjettView')),
  kunder: lazy(() => import('../views/KunderView/KunderView')),
  prosjekter: lazy(() => import('../views/ProsjekterView/ProsjekterView')),
  garantiarbeid: lazy(() => import('../views/GarantiarbeidView/GarantiarbeidView')),
  kontoplan: lazy(() => import('../views/KontoplanView/KontoplanView')),
  rapporter: lazy(() => import('../views/RapporterView/RapporterView')),
  mva: lazy(() => import('../views/MvaRapportView/MvaRapportView')),
  skattemelding: lazy(() => import('../views/SkattemeldingView/SkattemeldingView')),
  skatteberegning: lazy(() => import('../views/SkatteberegningView/SkatteberegningView')),
  innstillinger: lazy(() => import('../views/InnstillingerView/InnstillingerView')),
} satisfies Record<Exclude<SeksjonId, 'dashboard'>, unknown>;

/** The views that take no props from the shell. */
export type VisningUtenProps = Exclude<
  keyof typeof VISNINGER,
  'bokforing' | 'fradrag' | 'skattemelding' | 'innstillinger'
>;
