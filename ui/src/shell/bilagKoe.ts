// The batch of receipt files the voucher dialog steps through, one dialog per file.
import { lesBytes } from '../data/lagring';

/** A file of the batch with its key: the content's SHA-256, so two receipts never share a form. */
export interface Koefil {
  fil: File;
  noekkel: string;
}

export interface BilagKoe {
  aapen: boolean;
  gjeldende: Koefil | null;
  venter: Koefil[];
  hoppetOver: Koefil[];
  antall: number;
}

export type BilagKoeHandling =
  | { type: 'aapne'; filer: Koefil[] }
  | { type: 'hoppOver' }
  | { type: 'tilbake' }
  | { type: 'lagret' }
  | { type: 'lukk' }
  | { type: 'mottatt'; fil: Koefil };

/**
 * The files keyed on their content, read one at a time; a copy of a file earlier in the batch
 * gets its own key too (its place among the copies), so saving one never leaves its form to the next.
 */
export async function medInnholdsnoekler(filer: File[]): Promise<Koefil[]> {
  const ut: Koefil[] = [];
  const sett = new Map<string, number>();
  for (const fil of filer) {
    const sum = new Uint8Array(await crypto.subtle.digest('SHA-256', new Uint8Array(await lesBytes(fil))));
    const hex = Array.from(sum, (b) => b.toString(16).padStart(2, '0')).join('');
    const kopi = sett.get(hex) ?? 0;
    sett.set(hex, kopi + 1);
    ut.push({ fil, noekkel: kopi === 0 ? hex : `${hex}:${kopi}` });
  }
  return ut;
}

export const TOM_KOE: BilagKoe = { aapen: false, gjeldende: null, venter: [], hoppetOver: [], antall: 0 };

export function bilagKoe(koe: BilagKoe, handling: BilagKoeHandling): BilagKoe {
  switch (handling.type) {
    case 'aapne': {
      if (handling.filer.length === 0) return koe;
      const [forste, ...resten] = handling.filer;
      return { aapen: true, gjeldende: forste, venter: resten, hoppetOver: [], antall: handling.filer.length };
    }
    case 'mottatt':
      return { aapen: true, gjeldende: handling.fil, venter: [], hoppetOver: [], antall: 1 };
    case 'hoppOver': {
      if (koe.venter.length === 0) return koe;
      const [neste, ...resten] = koe.venter;
      const hoppetOver = koe.gjeldende ? [...koe.hoppetOver, koe.gjeldende] : koe.hoppetOver;
      return { ...koe, gjeldende: neste, venter: resten, hoppetOver };
    }
    case 'tilbake': {
      if (koe.hoppetOver.length === 0) return koe;
      const forrige = koe.hoppetOver[koe.hoppetOver.length - 1];
      const venter = koe.gjeldende ? [koe.gjeldende, ...koe.venter] : koe.venter;
      return { ...koe, gjeldende: forrige, venter, hoppetOver: koe.hoppetOver.slice(0, -1) };
    }
    case 'lagret': {
      if (koe.venter.length === 0) return TOM_KOE;
      const [neste, ...resten] = koe.venter;
      return { ...koe, gjeldende: neste, venter: resten };
    }
    case 'lukk':
      return TOM_KOE;
  }
}

/** "Kvittering <gjeldende> av <totalt>" applies only to a batch of more than one file. */
export const batchInfo = (koe: BilagKoe) =>
  koe.antall > 1 ? { gjeldende: koe.antall - koe.venter.length, totalt: koe.antall } : undefined;

/** A fresh dialog for every file: the dialog's identity. */
export const dialogIdentitet = (fil: Koefil | null) => fil?.noekkel ?? 'uten-fil';
