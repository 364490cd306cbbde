// A stand-in for Google's Distance Matrix and Place Autocomplete services on 127.0.0.1 that
// replays the replies recorded after Google's published format in tests/net/google/ (the same the
// C++ tests use). Point the program at it with BRAKVO_GOOGLE_MAPS_URL.
//
//   const kart = await startKart();
//   startBrakvo({ env: { BRAKVO_GOOGLE_MAPS_URL: kart.url } });
//   kart.kall;        // each request as { sti, parametre }, in order
//   await kart.stop();
//
// key "nokkel-avvist" → the key refused, "nokkel-kvote" → the quota spent; to "Longyearbyen" → no route;
// any other route → Oslo–Bergen, 463 249 m; input beginning "Storg" → three suggestions.
import { readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const svarmappe = resolve(dirname(fileURLToPath(import.meta.url)), '../../../../tests/net/google');
const opptak = (fil) => readFileSync(resolve(svarmappe, fil), 'utf8');

function svarfil(sti, p) {
  if (p.get('key') === 'nokkel-avvist') return 'nokkel-avvist.json';
  if (p.get('key') === 'nokkel-kvote') return 'kvote-brukt-opp.json';
  if (sti === '/maps/api/distancematrix/json')
    return p.get('destinations') === 'Longyearbyen' ? 'avstand-ingen-rute.json' : 'avstand-oslo-bergen.json';
  if (sti === '/maps/api/place/autocomplete/json')
    return (p.get('input') ?? '').startsWith('Storg') ? 'forslag-storgata.json' : 'forslag-ingen.json';
  return null;
}

export async function startKart() {
  const kall = [];
  const tjener = createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    kall.push({ sti: url.pathname, parametre: Object.fromEntries(url.searchParams) });
    const fil = req.method === 'GET' ? svarfil(url.pathname, url.searchParams) : null;
    res.writeHead(fil ? 200 : 404, { 'Content-Type': 'application/json; charset=UTF-8' });
    res.end(fil ? opptak(fil) : '{}');
  });
  await new Promise((ok) => tjener.listen(0, '127.0.0.1', ok));
  return {
    url: `http://127.0.0.1:${tjener.address().port}`,
    kall,
    stop: () =>
      new Promise((ok) => {
        tjener.closeAllConnections();
        tjener.close(ok);
      }),
  };
}
