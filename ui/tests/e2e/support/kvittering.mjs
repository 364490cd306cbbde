// Receipt files and the vendor's receipt relay for the end-to-end tests.
//
//   kvitteringPdf(['Rema 1000 AS', 'Totalt kr 125,00'])  // a one-page PDF with a text layer
//   const rele = await startRele();                      // BRAKVO_LEVERANDOR_URL: rele.url
//   rele.legg({ id: 'k1', filnavn: 'a.pdf', mime_type: 'application/pdf' }, bytes);
import { createServer } from 'node:http';

/** One A4 page, Helvetica 12 pt, a line each; Latin-1 text as WinAnsi. */
export function kvitteringPdf(linjer) {
  const tekst = (s) => s.replace(/[\\()]/g, (c) => `\\${c}`);
  const strom = `BT /F1 12 Tf 16 TL 60 780 Td ${linjer.map((l) => `(${tekst(l)}) Tj T*`).join(' ')} ET`;
  const objekter = [
    '<< /Type /Catalog /Pages 2 0 R >>',
    '<< /Type /Pages /Kids [3 0 R] /Count 1 >>',
    '<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 4 0 R >> >> /Contents 5 0 R >>',
    '<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>',
    `<< /Length ${Buffer.byteLength(strom, 'latin1')} >>\nstream\n${strom}\nendstream`,
  ];
  let pdf = '%PDF-1.4\n';
  const posisjoner = objekter.map((o, i) => {
    const pos = Buffer.byteLength(pdf, 'latin1');
    pdf += `${i + 1} 0 obj\n${o}\nendobj\n`;
    return pos;
  });
  const xref = Buffer.byteLength(pdf, 'latin1');
  pdf += `xref\n0 ${objekter.length + 1}\n0000000000 65535 f \n`;
  for (const p of posisjoner) pdf += `${String(p).padStart(10, '0')} 00000 n \n`;
  pdf += `trailer\n<< /Size ${objekter.length + 1} /Root 1 0 R >>\nstartxref\n${xref}\n%%EOF\n`;
  return Buffer.from(pdf, 'latin1');
}

/** The relay: one upload slot per start, the receipts laid in it listed and handed out by id. */
export async function startRele() {
  const ventende = [];
  const filer = new Map();
  const kall = [];
  const tjener = createServer((req, res) => {
    const adresse = new URL(req.url, 'http://127.0.0.1');
    kall.push(`${req.method} ${adresse.pathname}`);
    const json = (status, verdi) => {
      res.writeHead(status, { 'Content-Type': 'application/json' });
      res.end(JSON.stringify(verdi));
    };
    if (req.method === 'POST' && adresse.pathname === '/kvittering/start')
      return json(200, { opplastingsUrl: 'https://rele.example/opp/1' });
    if (adresse.searchParams.get('token') !== 'test-token') return json(401, { feil: 'Ugyldig token' });
    if (adresse.pathname === '/kvittering/sjekk') return json(200, { kvitteringer: ventende });
    const hent = adresse.pathname.match(/^\/kvittering\/hent\/(.+)$/);
    if (hent && filer.has(hent[1])) {
      res.writeHead(200, { 'Content-Type': 'application/octet-stream' });
      return res.end(filer.get(hent[1]));
    }
    return json(404, { feil: 'ikke funnet' });
  });
  await new Promise((ok) => tjener.listen(0, '127.0.0.1', ok));
  return {
    url: `http://127.0.0.1:${tjener.address().port}`,
    token: 'test-token',
    kall,
    legg(oppforing, bytes) {
      ventende.push(oppforing);
      filer.set(oppforing.id, bytes);
    },
    stop: () => new Promise((ok) => tjener.close(ok)),
  };
}
