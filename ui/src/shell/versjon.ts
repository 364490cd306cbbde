// The application version, taken from the host's configuration when the UI is built.
export const APP_VERSJON: string = __BRAKVO_VERSJON__;
