import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import { forhaandsstartOppstart } from './data/oppstart';
import { App } from './shell/App';
import { Feilgrense } from './shell/Feilgrense';
import { initFeilrapportering } from './shell/feilrapportering';
import { startTema } from './shell/tema';
import './styles/base.css';

// Boot: the start-up request goes out at once beside the theme's, so the shell does not wait for
// both; the shell renders once the theme is applied (so the first frame has the right colours);
// crash reporting, when configured, loads behind it.
forhaandsstartOppstart();
void startTema().finally(() => {
  createRoot(document.getElementById('root')!).render(
    <StrictMode>
      <Feilgrense>
        <App />
      </Feilgrense>
    </StrictMode>,
  );
  void initFeilrapportering();
});
