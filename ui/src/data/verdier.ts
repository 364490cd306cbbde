// How values cross the bridge: decimals as their canonical text ("1250.5"), bytes as base64.
export type Desimal = string;
export type Base64 = string;
// Maps keyed by id arrive as JSON objects whose keys are the ids as text.
export type PerId<T> = Record<string, T>;
