// The core's answer for a long job of the screens' tests: none has run unless a test says so.
import type { Jobbstand } from '../data/fremdrift';

export const ingenJobb: Jobbstand = { nr: 0, kjorer: false, ferdig: 0, totalt: 0, etikett: '', utfall: null };
