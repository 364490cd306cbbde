// While an import runs in the core, asks every 300 ms how far it has come: " <done> av <all>".
import { useEffect, useState } from 'react';
import { dataImport } from '../data/dataImport';

export function useImportfremdrift(aktiv: boolean): string {
  const [tekst, settTekst] = useState('');
  useEffect(() => {
    settTekst('');
    if (!aktiv) return undefined;
    const maaler = setInterval(() => {
      dataImport.fremdrift().then(
        ({ ferdig, totalt }) => totalt > 0 && settTekst(` ${ferdig} av ${totalt}`),
        () => undefined,
      );
    }, 300);
    return () => clearInterval(maaler);
  }, [aktiv]);
  return tekst;
}
