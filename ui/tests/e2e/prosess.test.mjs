// The process service in --serve: restart starts the program anew (a new address and key), exit
// ends it with the asked code.
import assert from 'node:assert/strict';
import { once } from 'node:events';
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
