// The process service in --serve: restart starts the program anew (a new address and key), exit
// ends it with the asked code, and a stop from outside ends it the same way.
import assert from 'node:assert/strict';
import { once } from 'node:events';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { test } from 'node:test';
import { startBrakvo } from './support/brakvo.mjs';

test('restart starts anew with a new key; the old key no longer opens anything', async () => {
  const app = await startBrakvo();
  try {
    const nyAdresse = new Promise((ok) => {
      let ut = '';
      app.prosess.stdout.on('data', (d) => {
        ut += d;
        const treff = ut.match(/^(http:\/\/127\.0\.0\.1:\d+)\/#key=([0-9a-f]{64})$/m);
        if (treff) ok({ origin: treff[1], key: treff[2] });
      });
    });
    assert.equal(await app.invoke('plugin:process|restart'), null);
    const ny = await nyAdresse;
    assert.notEqual(ny.key, app.key);
    const svar = await fetch(`${ny.origin}/ipc`, {
      method: 'POST',
      headers: { 'X-Brakvo-Key': ny.key },
      body: JSON.stringify({ cmd: 'plugin:app|version' }),
    });
    assert.equal(await svar.json(), '3.7.0');
    const gammel = await fetch(`${ny.origin}/ipc`, {
      method: 'POST',
      headers: { 'X-Brakvo-Key': app.key },
      body: JSON.stringify({ cmd: 'plugin:app|version' }),
    });
    assert.equal(gammel.status, 401);
  } finally {
    await app.stop();
  }
});

test('exit ends the program with the code asked for', async () => {
  const app = await startBrakvo();
  try {
    const slutt = once(app.prosess, 'exit');
    await app.invoke('plugin:process|exit', { code: 3 });
    const [kode] = await slutt;
    assert.equal(kode, 3);
  } finally {
    await app.stop();
  }
});

test('a stop from outside (SIGTERM) ends the run as its exit does: the private temporary folder goes', async () => {
  const tmp = mkdtempSync(join(tmpdir(), 'brakvo-e2e-tmp-'));
  const app = await startBrakvo({ env: { TMPDIR: tmp } });
  try {
    const { id: bilagId } = await app.invoke('bilagDb.opprett', {
      bilag: { dato: '2026-03-02', beskrivelse: 'Kvittering', postert: false, linjer: [] },
    });
    const vedlegg = await app.invoke('vedleggDb.opprett', {
      vedlegg: {
        bilagId,
        filnavn: 'kvittering.pdf',
        data: Buffer.from('%PDF-1.4\n').toString('base64'),
        mimeType: 'application/pdf',
      },
    });
    const mappe = dirname(await app.invoke('bilagVedlegg.skrivTilTemp', { id: vedlegg }));
    assert.ok(existsSync(mappe));
    const slutt = once(app.prosess, 'exit');
    app.prosess.kill('SIGTERM');
    const [kode, signal] = await slutt;
    assert.deepEqual([kode, signal], [143, null]); // its own exit, not death by the signal
    assert.equal(existsSync(mappe), false);
  } finally {
    await app.stop();
    rmSync(tmp, { recursive: true, force: true });
  }
});
