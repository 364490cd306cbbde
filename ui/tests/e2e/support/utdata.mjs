// Waiting on what a started program writes (its dialog, opener and log lines), woken by each piece
// of output rather than by a timer.
//
//   const dialog = await ventPaaUtdata(vindu, (ut) => ut.match(/^qt-dialog: (.*)\n/m)?.[1]);
//
// `kilde` is what startBrakvo or startVindu returned: its `prosess` and its `stderr()`, the text
// gathered so far. `finn` gets that text and returns what was waited for (anything truthy); the
// text can end inside a line, so a line is matched with its newline.

// A guard against a hang, not a measure of speed: the output comes when the program gets to it.
const GRENSE_MS = 60_000;

export function ventPaaUtdata(kilde, finn) {
  const { prosess } = kilde;
  return new Promise((ok, feil) => {
    const strommer = [prosess.stderr, prosess.stdout].filter(Boolean);
    const slutt = () => {
      clearTimeout(vakt);
      for (const s of strommer) s.off('data', sjekk);
      prosess.off('exit', avsluttet);
    };
    // The start function's own listener came first, so the piece is in `stderr()` by now.
    function sjekk() {
      const funnet = finn(kilde.stderr());
      if (!funnet) return;
      slutt();
      ok(funnet);
    }
    function avsluttet(kode) {
      slutt();
      feil(new Error(`programmet avsluttet (${kode}) før det ventede kom:\n${kilde.stderr()}`));
    }
    const vakt = setTimeout(() => {
      slutt();
      feil(new Error(`det ventede kom aldri:\n${kilde.stderr()}`));
    }, GRENSE_MS);
    for (const s of strommer) s.on('data', sjekk);
    prosess.once('exit', avsluttet);
    sjekk();
  });
}
