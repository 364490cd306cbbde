// Books made through the bridge for the end-to-end tests: vouchers posted by account number.

/** The id of the account with that number. */
export async function kontoId(app, nummer) {
  const konto = await app.invoke('kontoDb.finn', { nummer });
  if (!konto) throw new Error(`mangler konto ${nummer}`);
  return konto.id;
}

/** Posts a voucher of 2026; each line is [account number, debit, credit, VAT code] with the voucher's text. */
export async function poster(app, dato, beskrivelse, linjer) {
  const bilag = {
    regnskapsaar: 2026,
    dato,
    beskrivelse,
    postert: true,
    linjer: await Promise.all(
      linjer.map(async ([nummer, debet, kredit, mvaKode]) => ({
        kontoId: await kontoId(app, nummer),
        debet,
        kredit,
        beskrivelse,
        mvaKode,
      })),
    ),
  };
  return app.invoke('bilagDb.opprett', { bilag });
}
