import { lazy, type ComponentType } from 'react';
import type { OnboardingModalProps } from '../dialoger/dialogProps';

// The dialogs that belong to no single view, each fetched the first time it opens.
export const NyttBilagModal = lazy(() => import('../dialoger/NyttBilagModal/NyttBilagModal'));
export const MobilKvitteringModal = lazy(() => import('../dialoger/MobilKvitteringModal/MobilKvitteringModal'));
export const OppdateringModal = lazy(() => import('../dialoger/OppdateringModal/OppdateringModal'));
// Opened from the invoice list, the invoice detail and the dashboard.
export const FakturaModal = lazy(() => import('../dialoger/FakturaModal/FakturaModal'));

/**
 * The onboarding wizard plugs in here, as
 * `lazy(() => import('../dialoger/OnboardingModal/OnboardingModal'))`. Until then the
 * shell keeps its open state but shows nothing, since only the wizard can complete onboarding.
 */
export const OnboardingModal: ComponentType<OnboardingModalProps> | null = null;
