// The start-up seeding: the standard chart, the company and settings rows, the data upgrades.
import { invoke } from './bridge';

export const seedHvisTom = () => invoke<null>('seed.seedHvisTom');
