// The customer editor's look-up of an organisation number in the business register.
//
// An answer counts only for the number it was asked for, and only while that number stands in the
// field: an answer that arrives after the owner typed another number, or after the dialog closed,
// fills nothing and leaves the state shown alone. The nine digits looked up last are not asked for
// again; returning to them shows their answer (and fills from it, if it came while they were away).
import { useCallback, useEffect, useRef, useState } from 'react';
import { erBrregFeil, hentEnhetFraBrreg, sifreAv, type BrregEnhet } from '../../data/brreg';
import { feiltekst } from '../../data/feiltekst';
import { FEILKODE } from '../../data/feilkoder';

export type OppslagTilstand =
  | { type: 'ingen' }
  | { type: 'soker' }
  | { type: 'funnet'; navn: string }
  | { type: 'ikke_funnet' }
  | { type: 'feil'; melding: string };

interface Oppslag {
  siffer: string;
  utfall: { tilstand: OppslagTilstand; enhet: BrregEnhet | null } | null; // null while asked
  brukt: boolean;
}

const INGEN: OppslagTilstand = { type: 'ingen' };
const SOKER: OppslagTilstand = { type: 'soker' };

async function slaaOpp(siffer: string): Promise<NonNullable<Oppslag['utfall']>> {
  try {
    const enhet = await hentEnhetFraBrreg(siffer);
    return { tilstand: { type: 'funnet', navn: enhet.navn }, enhet };
  } catch (e) {
    if (erBrregFeil(e) && e.kode === FEILKODE.ikkeFunnet) return { tilstand: { type: 'ikke_funnet' }, enhet: null };
    return { tilstand: { type: 'feil', melding: feiltekst(e) }, enhet: null };
  }
}

/** `onFunnet` fills the form from a register answer; `sjekk` takes the field's text on every change. */
export function useBrregOppslag(onFunnet: (enhet: BrregEnhet) => void) {
  const [tilstand, settTilstand] = useState<OppslagTilstand>(INGEN);
  const siste = useRef<Oppslag | null>(null);
  const iFeltet = useRef('');
  const aapen = useRef(true);
  const fyll = useRef(onFunnet);
  fyll.current = onFunnet;

  useEffect(() => {
    aapen.current = true;
    return () => {
      aapen.current = false;
    };
  }, []);

  const bruk = useCallback((oppslag: Oppslag) => {
    const { tilstand: ny, enhet } = oppslag.utfall!;
    if (!oppslag.brukt && enhet) fyll.current(enhet);
    oppslag.brukt = true;
    settTilstand(ny);
  }, []);

  const sjekk = useCallback(
    (felt: string) => {
      const siffer = sifreAv(felt);
      iFeltet.current = siffer;
      if (siffer.length !== 9) {
        settTilstand(INGEN);
        return;
      }
      const forrige = siste.current;
      if (forrige && forrige.siffer === siffer) {
        if (forrige.utfall) bruk(forrige);
        else settTilstand(SOKER);
        return;
      }
      const oppslag: Oppslag = { siffer, utfall: null, brukt: false };
      siste.current = oppslag;
      settTilstand(SOKER);
      void slaaOpp(siffer).then((utfall) => {
        if (!aapen.current || siste.current !== oppslag) return;
        oppslag.utfall = utfall;
        if (iFeltet.current === siffer) bruk(oppslag);
      });
    },
    [bruk],
  );

  return { tilstand, sjekk };
}
