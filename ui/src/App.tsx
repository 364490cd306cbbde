import { useEffect, useState } from 'react';
import { databaseInfo, type DatabaseInfo } from './data/bridge';

// A first page that proves the whole path: the window or browser, the bridge, a host command.
export function App() {
  const [info, setInfo] = useState<DatabaseInfo | null>(null);
  const [feil, setFeil] = useState<string | null>(null);

  useEffect(() => {
    databaseInfo().then(setInfo, (e: Error) => setFeil(e.message));
  }, []);

  return (
    <main>
      <h1>Brakvo</h1>
      {feil && (
        <p role="alert" data-testid="feil">
          {feil}
        </p>
      )}
      {!info && !feil && <p>Kobler til …</p>}
      {info && (
        <dl data-testid="database-info">
          <dt>Database</dt>
          <dd data-testid="url">{info.url}</dd>
          <dt>Fil</dt>
          <dd data-testid="absolute-path">{info.absolute_path}</dd>
          <dt>Datamappe</dt>
          <dd data-testid="app-config-dir">{info.app_config_dir}</dd>
        </dl>
      )}
    </main>
  );
}
