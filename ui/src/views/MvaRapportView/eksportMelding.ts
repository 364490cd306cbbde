import type { LagretMvaMelding } from '../../data/mva';

/** The success text after the file is written, with the warning when lines carried unknown codes. */
export function eksportMelding(
  lagret: Pick<LagretMvaMelding, 'antallBilag' | 'antallLinjer' | 'ukjenteMvaKoder'>,
): string {
  const advarsel = lagret.ukjenteMvaKoder.length
    ? ` ⚠ Merk: linje(r) med ukjent MVA-kode (${lagret.ukjenteMvaKoder.join(', ')}) ble utelatt — kontroller bokføringen.`
    : '';
  return `✓ MVA-melding eksportert (${lagret.antallBilag} bilag, ${lagret.antallLinjer} MVA-linjer).${advarsel} Last opp filen i Altinn.`;
}

/** How long the success text stays: longer when it carries the warning. */
export function meldingVarighetMs(lagret: Pick<LagretMvaMelding, 'ukjenteMvaKoder'>): number {
  return lagret.ukjenteMvaKoder.length ? 20_000 : 10_000;
}
