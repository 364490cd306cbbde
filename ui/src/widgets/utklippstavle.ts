// Copying a text to the system clipboard from the page.

/** True when the text reached the clipboard. */
export async function kopier(tekst: string): Promise<boolean> {
  try {
    await navigator.clipboard.writeText(tekst);
    return true;
  } catch {
    // An engine that keeps the clipboard API from the page still copies a selection.
    const felt = document.createElement('textarea');
    felt.value = tekst;
    document.body.append(felt);
    felt.select();
    const ok = document.execCommand('copy');
    felt.remove();
    return ok;
  }
}
