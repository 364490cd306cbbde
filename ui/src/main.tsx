import * as Sentry from '@sentry/react';
import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import { App } from './shell/App';
import { FeilSkjerm } from './shell/FeilSkjerm';
import { initFeilrapportering } from './shell/feilrapportering';
import { startTema } from './shell/tema';
import './styles/base.css';

// Boot: crash reporting first, then the theme (so the first frame has the right colours), then the shell.
initFeilrapportering();
void startTema().finally(() => {
  createRoot(document.getElementById('root')!).render(
    <StrictMode>
      <Sentry.ErrorBoundary fallback={({ error, resetError }) => <FeilSkjerm feil={error} nullstill={resetError} />}>
        <App />
      </Sentry.ErrorBoundary>
    </StrictMode>,
  );
});
