import { seksjonstittel } from '../../shell/seksjoner';
import type { InnstillingerProps } from '../visningProps';
import { AiTilkoblingPanel } from './AiTilkoblingPanel';
import { BackupZipPanel } from './BackupZipPanel';
import { ImportPanel } from './ImportPanel';
import { SikkerhetBackupPanel } from './SikkerhetBackupPanel';

// Of the settings screen, this version has the assistant connection (its place is the tab "App-oppsett"),
// the imports and the two backup panels (their place is the tab "Data & Backup").
export default function InnstillingerView(_props: InnstillingerProps) {
  return (
    <section className="visning" data-seksjon="innstillinger">
      <h1 className="visning-tittel">{seksjonstittel('innstillinger')}</h1>
      <div className="card plassholder-kort">Resten av innstillingene er ikke tilgjengelig i denne versjonen enda.</div>
      <div className="card innstillinger-kort">
        <h2>AI-assistent</h2>
        <AiTilkoblingPanel />
      </div>
      <div className="card innstillinger-kort">
        <h2>Import</h2>
        <ImportPanel />
      </div>
      <div className="card innstillinger-kort">
        <h2>Backup</h2>
        <BackupZipPanel />
      </div>
      <div className="card innstillinger-kort">
        <h2>Sikkerhet &amp; backup</h2>
        <SikkerhetBackupPanel />
      </div>
    </section>
  );
}
