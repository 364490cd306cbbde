import * as Sentry from '@sentry/react';
import type { BrowserOptions } from '@sentry/react';
import { afterEach, describe, expect, it } from 'vitest';
import { initFeilrapportering, rapporterRenderfeil } from './feilrapportering';

type Envelope = Parameters<ReturnType<NonNullable<BrowserOptions['transport']>>['send']>[0];

// Reports are caught by a stand-in transport: nothing leaves the machine.
function fangTransport(sendt: Envelope[]) {
  return () => ({
    send: async (konvolutt: Envelope) => {
      sendt.push(konvolutt);
      return {};
    },
    flush: async () => true,
  });
}

const hendelser = (sendt: Envelope[]) =>
  sendt.flatMap(([, elementer]) =>
    elementer.filter(([hode]) => hode.type === 'event').map(([, innhold]) => innhold as Sentry.ErrorEvent),
  );

afterEach(async () => {
  await Sentry.close();
});

describe('initFeilrapportering', () => {
  it.each(['', '   ', 'http://nokkel@127.0.0.1/1', 'ftp://nokkel@127.0.0.1/1'])('stays off for %j', async (adresse) => {
    await expect(initFeilrapportering(adresse)).resolves.toBe(false);
    expect(Sentry.getClient()).toBeUndefined();
  });

  it('sends reports with release and environment, without user, request or host name', async () => {
    const sendt: Envelope[] = [];
    window.history.replaceState(null, '', '/#key=hemmelig');
    await expect(
      initFeilrapportering('  https://offentlig@127.0.0.1/1  ', { transport: fangTransport(sendt) }),
    ).resolves.toBe(true);
    Sentry.setUser({ id: 'eier', email: 'eier@example.no', ip_address: '127.0.0.1' });
    Sentry.addBreadcrumb({ category: 'navigation', data: { from: '/#key=hemmelig', to: '/#key=hemmelig2' } });
    Sentry.captureException(new Error('render feilet'));
    await Sentry.flush(2000);

    const [rapport] = hendelser(sendt);
    expect(rapport.exception?.values?.[0]?.value).toBe('render feilet');
    expect(rapport.release).toBe('brakvo@3.7.0');
    expect(rapport.environment).toBe('production');
    expect(rapport).not.toHaveProperty('user');
    expect(rapport).not.toHaveProperty('request');
    expect(rapport).not.toHaveProperty('server_name');
    expect(JSON.stringify(rapport)).not.toContain('hemmelig');
  });
});

describe('rapporterRenderfeil', () => {
  it('sends what broke a render while the library was loading, once it has started', async () => {
    const sendt: Envelope[] = [];
    const start = initFeilrapportering('https://offentlig@127.0.0.1/1', { transport: fangTransport(sendt) });
    rapporterRenderfeil(new Error('første skjerm feilet'), '\n    at App');
    await start;
    await Sentry.flush(2000);
    expect(hendelser(sendt).map((r) => r.exception?.values?.[0]?.value)).toEqual(['første skjerm feilet']);
  });

  it('keeps the error on the machine when reporting is off', () => {
    expect(() => rapporterRenderfeil(new Error('lokal'), null)).not.toThrow();
    expect(Sentry.getClient()).toBeUndefined();
  });
});
