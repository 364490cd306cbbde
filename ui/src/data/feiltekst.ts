/** The text of a failure to show the owner: the core's Norwegian message, or what was thrown. */
export function feiltekst(e: unknown): string {
  return e instanceof Error ? e.message : String(e);
}
