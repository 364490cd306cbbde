import { useCallback, useLayoutEffect, useState } from 'react';

// A browser will not make an element much taller than some millions of pixels (Chromium near 33
// million, others less): a longer list is drawn in this height, its scroll range spread over the rows.
const MAKS_HOYDE = 8_000_000;
// The height of the scrolled box before it is laid out (and in tests without layout).
const STANDARDVINDU = 600;

export interface VirtuellListe {
  /** The ref of the scrolled box. */
  boks: (el: HTMLDivElement | null) => void;
  /** Rows [fra, til) are drawn; the others are room of the right height before and after them. */
  fra: number;
  til: number;
  over: number;
  under: number;
  /** Scrolls so that row `nr` is the first in view. */
  rullTil: (nr: number) => void;
}

/**
 * A long list of rows of one height in a scrolled box, of which only those in view (and `ekstra`
 * on each side) are drawn: the list costs the same at a hundred rows as at a million.
 */
export function useVirtuellListe(antall: number, radhoyde: number, ekstra = 10): VirtuellListe {
  const [el, boks] = useState<HTMLDivElement | null>(null);
  const [topp, settTopp] = useState(0);
  const [vindu, settVindu] = useState(STANDARDVINDU);

  useLayoutEffect(() => {
    if (!el) return;
    const les = () => {
      settTopp(el.scrollTop);
      settVindu(el.clientHeight || STANDARDVINDU);
    };
    les();
    el.addEventListener('scroll', les, { passive: true });
    const o = typeof ResizeObserver === 'undefined' ? null : new ResizeObserver(les);
    o?.observe(el);
    return () => {
      el.removeEventListener('scroll', les);
      o?.disconnect();
    };
  }, [el]);

  const hoyde = Math.min(antall * radhoyde, MAKS_HOYDE);
  const rullbar = Math.max(0, hoyde - vindu);
  // How many rows the scroll range passes: all but a window's worth.
  const radrom = Math.max(0, antall - vindu / radhoyde);
  const skalert = antall * radhoyde > MAKS_HOYDE;
  // The row (with its fraction) at the top of the window.
  const plass = skalert ? (rullbar > 0 ? (Math.min(topp, rullbar) / rullbar) * radrom : 0) : topp / radhoyde;
  const forste = Math.min(antall, Math.floor(plass));
  const fra = Math.max(0, forste - ekstra);
  const til = Math.min(antall, forste + Math.ceil(vindu / radhoyde) + 1 + ekstra);
  const over = Math.max(0, skalert ? Math.min(topp, rullbar) - (plass - fra) * radhoyde : fra * radhoyde);
  const under = Math.max(0, hoyde - over - (til - fra) * radhoyde);

  const rullTil = useCallback(
    (nr: number) => {
      if (!el) return;
      const maal = skalert ? (radrom > 0 ? (Math.min(nr, radrom) / radrom) * rullbar : 0) : nr * radhoyde;
      el.scrollTop = maal;
      // A box that does not scroll by itself (no layout) still shows the row asked for.
      settTopp(maal);
    },
    [el, skalert, radrom, rullbar, radhoyde],
  );

  return { boks, fra, til, over, under, rullTil };
}
