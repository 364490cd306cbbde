// Which files count as receipts: by type, or by name when the type is missing or generic.

export const GODTATTE_FILTYPER = [
  'image/jpeg',
  'image/jpg',
  'image/png',
  'image/heic',
  'image/heif',
  'image/webp',
  'application/pdf',
];

const GODTATTE_ENDELSER = ['.jpg', '.jpeg', '.png', '.heic', '.heif', '.webp', '.pdf'];

export function erGodtattFil(
  fil: { name: string; type: string },
  typer: readonly string[] = GODTATTE_FILTYPER,
): boolean {
  if (typer.includes(fil.type)) return true;
  const navn = fil.name.toLowerCase();
  return GODTATTE_ENDELSER.some((endelse) => navn.endsWith(endelse));
}
