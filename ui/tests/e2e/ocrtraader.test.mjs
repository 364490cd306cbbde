// The receipt reader's one OCR thread holds in the program itself. The engine's thread team comes
// with Qt's core and reads its limit once, while the program's libraries initialise, so the limit
// must be in the environment the program's image started with: the program starts itself again
// with it (the same process) unless the caller named one, which is kept.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { test } from 'node:test';
import { startBrakvo } from './support/brakvo.mjs';

const startmiljo = (pid) =>
  Object.fromEntries(
    readFileSync(`/proc/${pid}/environ`, 'utf8')
      .split('\0')
      .filter(Boolean)
      .map((v) => [v.slice(0, v.indexOf('=')), v.slice(v.indexOf('=') + 1)]),
  );

for (const [gitt, ventet] of [
  [undefined, '1'],
  ['3', '3'],
]) {
  test(`OMP_THREAD_LIMIT ${gitt ?? 'not set'} by the caller: ${ventet} as the program starts`, async () => {
    const app = await startBrakvo({ env: { OMP_THREAD_LIMIT: gitt } });
    try {
      const miljo = startmiljo(app.prosess.pid);
      assert.equal(miljo.OMP_THREAD_LIMIT, ventet);
      // The same program with its arguments, and the caller's environment besides.
      assert.equal(miljo.HOME, app.dataDir);
      assert.deepEqual(readFileSync(`/proc/${app.prosess.pid}/cmdline`, 'utf8').split('\0').slice(1, 2), ['--serve']);
      assert.equal(typeof (await app.invoke('plugin:app|version')), 'string');
    } finally {
      await app.stop();
    }
  });
}
