// Fields the page fills in when an answer of the core comes (today's date, the bank account, an
// account's name), and the voucher line's account picker, which lists the accounts once they are read.
//
//   await ventPaaVerdi(dialog.getByLabel('Dato'), '2026-03-15');
//   await velgKonto(dialog.locator('.linjetabell tbody tr').nth(0), 6500);

// A guard against a hang, not a measure of speed: the value comes when the answer does.
const GRENSE_MS = 30_000;

const passer = (verdi, forventet) => (typeof forventet === 'string' ? verdi === forventet : forventet.test(verdi));

/** The field's value once it is `forventet` (a string, or a pattern it matches), looked at each frame. */
export async function ventPaaVerdi(felt, forventet) {
  const vakt = Date.now() + GRENSE_MS;
  for (;;) {
    const verdi = await felt.inputValue();
    if (passer(verdi, forventet)) return verdi;
    if (Date.now() > vakt) throw new Error(`feltet ble aldri ${forventet}, det står «${verdi}»`);
    await felt.page().evaluate(() => new Promise((ok) => requestAnimationFrame(ok)));
  }
}

const kontofelt = (rad) => rad.locator('.kontovelger input');

/** Waits until the picker of a voucher line `rad` shows the account numbered `nummer` with its name. */
export const ventPaaKonto = (rad, nummer) => ventPaaVerdi(kontofelt(rad), new RegExp(`^${nummer} `));

/** Picks the account numbered `nummer` in the picker of a voucher line `rad`. */
export async function velgKonto(rad, nummer) {
  const felt = kontofelt(rad);
  await felt.click();
  await felt.fill(String(nummer));
  // Enter takes the first account listed, so the account has to be in the list first.
  await rad.locator('.kontovelger-liste .kontovelger-nr').getByText(String(nummer), { exact: true }).first().waitFor();
  await felt.press('Enter');
  await ventPaaKonto(rad, nummer);
}
