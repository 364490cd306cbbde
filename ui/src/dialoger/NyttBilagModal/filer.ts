// Files the owner picks or drops, read in the page and sent to the core as base64.
import type { Base64 } from '../../data/verdier';

export async function lesSomBase64(fil: Blob): Promise<Base64> {
  const bytes = new Uint8Array(await fil.arrayBuffer());
  let binaer = '';
  const bit = 0x8000;
  for (let i = 0; i < bytes.length; i += bit) binaer += String.fromCharCode(...bytes.subarray(i, i + bit));
  return btoa(binaer);
}
