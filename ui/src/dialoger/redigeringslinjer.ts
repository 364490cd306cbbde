// The editors' lines (invoice, quote, template): each carries a key of its own for React, never stored.
import type { Linjeinnhold } from '../data/fakturaDb';
import type { Utkastlinje } from '../data/fakturaRedigering';
import type { Desimal } from '../data/verdier';

export interface Redigeringslinje extends Utkastlinje {
  nokkel: string;
}

let reserve = 0;
const nyNokkel = (): string => globalThis.crypto?.randomUUID?.() ?? `linje-${++reserve}`;

export const medNokkel = (l: Utkastlinje): Redigeringslinje => ({ ...l, nokkel: nyNokkel() });

/** A new line at the rate the core chose for the company. */
export const tomLinje = (mvaSats: Desimal = '0'): Redigeringslinje =>
  medNokkel({ beskrivelse: '', antall: '1', enhet: 'stk', prisPerEnhet: null, mvaSats, rabattProsent: null });

export const fraLagret = (l: Linjeinnhold): Redigeringslinje =>
  medNokkel({
    beskrivelse: l.beskrivelse,
    antall: l.antall,
    enhet: l.enhet,
    prisPerEnhet: l.prisPerEnhet,
    mvaSats: l.mvaSats,
    rabattProsent: l.rabattProsent,
  });

export const tilUtkast = ({ nokkel: _nokkel, ...linje }: Redigeringslinje): Utkastlinje => linje;

/** An untouched line: no description to speak of and no price; the hours import replaces it. */
export const erUrort = (l: Utkastlinje): boolean => l.beskrivelse.trim() === '' && l.prisPerEnhet === null;
