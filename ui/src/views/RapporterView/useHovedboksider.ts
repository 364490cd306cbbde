import { useCallback, useEffect, useRef, useState } from 'react';
import { rapporter, type Hovedbokpost, type Hovedbokside, type Saldorad } from '../../data/rapporter';
import { feiltekst } from '../../data/feiltekst';
import type { Lasting } from './useRapport';

// Lines per page: a screenful and some, so scrolling rarely waits.
export const SIDESTORRELSE = 200;
// Pages kept on each side of those in view: scrolling back a little asks nothing again, and what
// is held stays a few pages whatever the size of the account.
const BEHOLDT = 1;

export interface Kontoledger {
  saldo: Saldorad;
  antallLinjer: number;
}

interface Bok {
  noekkel: string;
  antallLinjer: number;
  sider: Map<number, Hovedbokpost[]>;
}

/**
 * An account's ledger for the year held a few pages at a time around lines [fra, til) in view.
 * Pages start at whole multiples of SIDESTORRELSE and are asked one at a time, nearest first, so
 * the owner scrolling on asks for the page right after the last answered: the one the core reads
 * ahead. A page of another account or year, asked before the choice changed, is dropped.
 */
export function useHovedboksider(kontoId: number | null, aar: number | null, fra: number, til: number) {
  const noekkel = kontoId === null || aar === null ? '' : `${kontoId}:${aar}`;
  const [lasting, settLasting] = useState<Lasting<Kontoledger>>({ status: 'laster' });
  const [bok, settBok] = useState<Bok>({ noekkel: '', antallLinjer: 0, sider: new Map() });
  const [underveis, settUnderveis] = useState<number | null>(null);
  const [feil, settFeil] = useState<string | null>(null);
  const valg = useRef('');
  valg.current = noekkel;

  const ta = useCallback((n: string, side: Hovedbokside) => {
    if (valg.current !== n) return;
    settLasting({ status: 'ferdig', data: { saldo: side.saldo, antallLinjer: side.antallLinjer } });
    // A page of books that changed since the others were read: the others are of another state.
    settBok((b) => {
      const sider = b.noekkel === n && b.antallLinjer === side.antallLinjer ? new Map(b.sider) : new Map();
      sider.set(side.fra, side.linjer);
      return { noekkel: n, antallLinjer: side.antallLinjer, sider };
    });
  }, []);

  useEffect(() => {
    if (kontoId === null || aar === null) return;
    const n = `${kontoId}:${aar}`;
    settLasting({ status: 'laster' });
    settBok({ noekkel: n, antallLinjer: 0, sider: new Map() });
    settFeil(null);
    settUnderveis(0);
    rapporter
      .hovedbok(kontoId, aar, 0, SIDESTORRELSE)
      .then(
        (side) => ta(n, side),
        (e) => valg.current === n && settLasting({ status: 'feil', melding: feiltekst(e) }),
      )
      .finally(() => valg.current === n && settUnderveis(null));
  }, [kontoId, aar, ta]);

  const forsteSide = Math.floor(fra / SIDESTORRELSE);
  const sisteSide = Math.floor(Math.max(fra, til - 1) / SIDESTORRELSE);

  // The nearest page in view not held yet, one at a time; pages far from the view are let go.
  useEffect(() => {
    if (kontoId === null || aar === null || bok.noekkel !== noekkel || bok.antallLinjer === 0) return;
    const holdt = [...bok.sider.keys()].filter(
      (s) => s < (forsteSide - BEHOLDT) * SIDESTORRELSE || s > (sisteSide + BEHOLDT) * SIDESTORRELSE,
    );
    if (holdt.length > 0)
      settBok((b) => {
        const sider = new Map(b.sider);
        for (const s of holdt) sider.delete(s);
        return { ...b, sider };
      });
    if (underveis !== null || feil !== null) return;
    let mangler: number | null = null;
    for (let s = forsteSide; s <= sisteSide && mangler === null; s++) {
      const start = s * SIDESTORRELSE;
      if (start < bok.antallLinjer && !bok.sider.has(start)) mangler = start;
    }
    if (mangler === null) return;
    const n = noekkel;
    settUnderveis(mangler);
    rapporter
      .hovedbok(kontoId, aar, mangler, SIDESTORRELSE)
      .then(
        (side) => ta(n, side),
        (e) => valg.current === n && settFeil(feiltekst(e)),
      )
      .finally(() => valg.current === n && settUnderveis(null));
  }, [kontoId, aar, noekkel, bok, forsteSide, sisteSide, underveis, feil, ta]);

  /** Line `nr` when its page is held. */
  const linje = (nr: number): Hovedbokpost | undefined =>
    bok.noekkel === noekkel ? bok.sider.get(nr - (nr % SIDESTORRELSE))?.[nr % SIDESTORRELSE] : undefined;

  return { lasting, linje, feil };
}
