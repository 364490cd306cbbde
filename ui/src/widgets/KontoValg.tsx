// The account pick list of the periodic-posting editors: the active accounts the core lists for a purpose,
// the chosen account kept in the list (marked when inactive), and a single hint when the range is
// empty. A new record's default is replaced by the first choice once the accounts are known.
import { useEffect } from 'react';
import { Felt } from '../dialoger/Felt';
import { beholdGyldigKontovalg, sikreKontoIListe } from '../dialoger/NyttBilagModal/kontoSok';
import type { Konto, KontoerEtterFormaal, Kontoformaal } from '../data/kontoDb';

export interface Kontolister {
  alle: Konto[];
  aktive: Konto[];
  formaal: KontoerEtterFormaal;
}

export interface KontoValgProps {
  kontoer: Kontolister | null;
  /** Which of the core's lists to offer. */
  utvalg: Kontoformaal;
  verdi: number;
  onChange: (nummer: number) => void;
  /** A new record: a default outside the choices gives way to the first choice. */
  ny: boolean;
  /** Choices written before the accounts (e.g. one the save creates). */
  foran?: { nummer: number; tekst: string }[];
  /** Text after an account's name. */
  tillegg?: (k: Konto) => string;
}

export function KontoValg({ kontoer, utvalg, verdi, onChange, ny, foran = [], tillegg }: KontoValgProps) {
  const kandidater = kontoer ? kontoer.formaal[utvalg] : [];
  const numre = [...foran.map((f) => f.nummer), ...kandidater.map((k) => k.nummer)];
  const numreTekst = numre.join(',');

  useEffect(() => {
    if (!kontoer || !ny) return;
    const gyldig = beholdGyldigKontovalg(verdi, numre);
    if (gyldig !== verdi) onChange(gyldig);
    // Only once the list is known or changes; the owner's own choice is always among it.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [kontoer, numreTekst]);

  const liste = kontoer ? sikreKontoIListe(kandidater, verdi, kontoer.alle) : [];
  const tomt = foran.length === 0 && liste.length === 0;
  return (
    <select className="input" value={verdi} onChange={(e) => onChange(Number(e.target.value))}>
      {foran.map((f) => (
        <option key={`f${f.nummer}`} value={f.nummer}>
          {f.tekst}
        </option>
      ))}
      {tomt && <option value={verdi}>{`${verdi} (aktiver i Kontoplan)`}</option>}
      {liste
        .filter((k) => !foran.some((f) => f.nummer === k.nummer))
        .map((k) => (
          <option key={k.id} value={k.nummer}>
            {`${k.nummer} ${k.navn}${k.aktiv ? '' : ' (inaktiv)'}${tillegg?.(k) ?? ''}`}
          </option>
        ))}
    </select>
  );
}

/** KontoValg under its label, as the editors' fields stand. */
export function KontoFelt({ etikett, ...valg }: KontoValgProps & { etikett: string }) {
  return (
    <Felt etikett={etikett}>
      <KontoValg {...valg} />
    </Felt>
  );
}
