// The tax authority's pages the guide links to; the host is ours to configure, the paths are theirs.
export const SKATTEETATEN = 'https://www.skatteetaten.no';
export const skatteetaten = (sti: string) => SKATTEETATEN + sti;
