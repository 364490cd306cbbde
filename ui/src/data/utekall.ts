// Calls that wait on an outside service (the map service's look-ups) go at most two at a time: a
// service that hangs then holds two of the browser's six connections to the program, never all of
// them, and every other command still gets through. The rest wait their turn in order; one given up
// while it waits never starts.
import { avbruttFeil } from './bridge';

export const MAKS_SAMTIDIGE_UTEKALL = 2;

let underveis = 0;
const ventende: Array<() => void> = [];

function ventPaaTur(signal?: AbortSignal): Promise<void> {
  return new Promise((slipp, avvis) => {
    const gi = () => {
      signal?.removeEventListener('abort', avbryt);
      slipp();
    };
    const avbryt = () => {
      ventende.splice(ventende.indexOf(gi), 1);
      avvis(avbruttFeil());
    };
    ventende.push(gi);
    signal?.addEventListener('abort', avbryt, { once: true });
  });
}

export async function utekall<T>(kjor: (signal?: AbortSignal) => Promise<T>, signal?: AbortSignal): Promise<T> {
  if (signal?.aborted) throw avbruttFeil();
  if (underveis < MAKS_SAMTIDIGE_UTEKALL) underveis++;
  else await ventPaaTur(signal); // the place is handed on by the call that ends
  try {
    return await kjor(signal);
  } finally {
    const neste = ventende.shift();
    if (neste) neste();
    else underveis--;
  }
}
