import { lazy } from 'react';

// The dialogs that belong to no single view, each fetched the first time it opens.
export const OnboardingModal = lazy(() => import('../dialoger/OnboardingModal/OnboardingModal'));
export const NyttBilagModal = lazy(() => import('../dialoger/NyttBilagModal/NyttBilagModal'));
export const MobilKvitteringModal = lazy(() => import('../dialoger/MobilKvitteringModal/MobilKvitteringModal'));
export const OppdateringModal = lazy(() => import('../dialoger/OppdateringModal/OppdateringModal'));
// Opened from the invoice list, the invoice detail and the dashboard.
export const FakturaModal = lazy(() => import('../dialoger/FakturaModal/FakturaModal'));
