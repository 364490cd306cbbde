// The parts of the reporting library the page uses, as one module to load on demand: a dynamic
// import of the library itself would keep all of it.
export { captureException, init } from '@sentry/react';
