// A stand-in for the business register on 127.0.0.1 that replays replies written after the
// register's published format. Point the program at it with BRAKVO_BRREG_URL.
//
//   const brreg = await startBrreg();          // the entities below, or startBrreg({ '123456789': {...} })
//   startBrakvo({ env: { BRAKVO_BRREG_URL: brreg.url } });
//   brreg.oppslag;                            // the numbers asked for, in order
//   brreg.hold('923609016');                  // holds that number's reply until brreg.slipp('923609016')
//   await brreg.stop();
import { createServer } from 'node:http';

export const ENHETER = {
  923609016: {
    organisasjonsnummer: '923609016',
    navn: 'FJORDLYS ELEKTRO AS',
    organisasjonsform: { kode: 'AS', beskrivelse: 'Aksjeselskap' },
    registrertIMvaregisteret: true,
    forretningsadresse: {
      land: 'NORGE',
      landkode: 'NO',
      postnummer: '5003',
      poststed: 'BERGEN',
      adresse: ['Strandkaien 4', '3. etasje'],
    },
    postadresse: { postnummer: '5804', poststed: 'BERGEN', adresse: ['Postboks 12'] },
  },
  912345678: {
    organisasjonsnummer: '912345678',
    navn: 'Ærlig Åsmund Øvrebø',
    organisasjonsform: { kode: 'ENK', beskrivelse: 'Enkeltpersonforetak' },
    registrertIMvaregisteret: false,
    postadresse: { land: 'norge', postnummer: '9008', poststed: 'TROMSØ', adresse: ['Storgata 1'] },
  },
};

// Numbers answered with a status instead of an entity.
export const STATUSER = { 974760673: 410, 500500500: 500 };

export async function startBrreg(enheter = ENHETER, statuser = STATUSER) {
  const oppslag = [];
  const holdt = new Map();
  const tjener = createServer((req, res) => {
    const treff = req.url.match(/^\/enhetsregisteret\/api\/enheter\/(\d+)$/);
    const svar = () => {
      const nr = treff?.[1];
      if (nr && enheter[nr]) {
        res.writeHead(200, { 'Content-Type': 'application/json' });
        res.end(JSON.stringify(enheter[nr]));
      } else {
        res.writeHead(nr && statuser[nr] ? statuser[nr] : 404, { 'Content-Type': 'application/json' });
        res.end('{}');
      }
    };
    if (treff) oppslag.push(treff[1]);
    const vent = treff && holdt.get(treff[1]);
    if (vent) vent.push(svar);
    else svar();
  });
  await new Promise((ok) => tjener.listen(0, '127.0.0.1', ok));
  return {
    url: `http://127.0.0.1:${tjener.address().port}`,
    oppslag,
    hold: (nr) => holdt.set(nr, []),
    slipp: (nr) => {
      const ventende = holdt.get(nr) ?? [];
      holdt.delete(nr);
      ventende.forEach((svar) => svar());
    },
    stop: () =>
      new Promise((ok) => {
        tjener.closeAllConnections();
        tjener.close(ok);
      }),
  };
}
