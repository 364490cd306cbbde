// The batch of receipt files the voucher dialog steps through, one dialog per file.

export interface BilagKoe {
  aapen: boolean;
  gjeldende: File | null;
  venter: File[];
  hoppetOver: File[];
  antall: number;
}

export type BilagKoeHandling =
  | { type: 'aapne'; filer: File[] }
  | { type: 'hoppOver' }
  | { type: 'tilbake' }
  | { type: 'lagret' }
  | { type: 'lukk' }
  | { type: 'mottatt'; fil: File };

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
export const dialogIdentitet = (fil: File | null) => (fil ? `${fil.name}:${fil.size}:${fil.lastModified}` : 'uten-fil');
