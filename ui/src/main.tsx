import * as Sentry from '@sentry/react';
import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import { forhaandsstartOppstart } from './data/oppstart';
import { App } from './shell/App';
import { FeilSkjerm } from './shell/FeilSkjerm';
import { initFeilrapportering } from './shell/feilrapportering';
import { startTema } from './shell/tema';
import './styles/base.css';

// Boot: crash reporting first, then the theme (so the first frame has the right colours), then the
// shell; the start-up request goes out at once beside the theme's, so the shell does not wait for both.
initFeilrapportering();
forhaandsstartOppstart();
void startTema().finally(() => {
  createRoot(document.getElementById('root')!).render(
    <StrictMode>
      <Sentry.ErrorBoundary fallback={({ error, resetError }) => <FeilSkjerm feil={error} nullstill={resetError} />}>
        <App />
      </Sentry.ErrorBoundary>
    </StrictMode>,
  );
});
