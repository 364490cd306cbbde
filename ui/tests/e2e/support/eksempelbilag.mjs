// The small book several end-to-end tests share: a sale with output VAT in January and a purchase
// with input VAT in February 2026, both paid through 1920, so reports, VAT and tax screens have
// figures to show.
import { poster } from './bok.mjs';

/** 1 000 kr sold plus 250 kr VAT (code 3). */
export const postSalg = (app) =>
  poster(app, '2026-01-12', 'Salg snekring', [
    [1920, '1250', '0', 0],
    [3000, '0', '1000', 3],
    [2700, '0', '250', 0],
  ]);

/** 400 kr of tools bought plus 100 kr VAT (code 1). */
export const postKjop = (app) =>
  poster(app, '2026-02-03', 'Kjøp verktøy', [
    [6552, '400', '0', 1],
    [2710, '100', '0', 0],
    [1920, '0', '500', 0],
  ]);

/** The sale, then the purchase. */
export async function postSalgOgKjop(app) {
  await postSalg(app);
  await postKjop(app);
}
