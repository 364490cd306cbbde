/// <reference types="vite/client" />

declare const __BRAKVO_VERSJON__: string;

interface ImportMetaEnv {
  /** Address of the error-reporting service (with its public key); empty leaves reporting off. */
  readonly VITE_FEILRAPPORT_ADRESSE?: string;
}
