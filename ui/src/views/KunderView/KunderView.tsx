import { Plus } from 'lucide-react';
import { useCallback, useEffect, useState } from 'react';
import { kundeDb, type Kunde } from '../../data/kundeDb';
import { Feilboks } from '../../widgets/Feilboks';
import { formater } from '../../widgets/formater';
import { KundeKort } from './KundeKort';
import KundeModal from './KundeModal';
import './kunder.css';
import { feiltekst } from '../../data/feiltekst';

export default function KunderView() {
  const [kunder, settKunder] = useState<Kunde[] | null>(null);
  const [feil, settFeil] = useState<string | null>(null);
  // undefined: no editor; null: a new customer.
  const [redigerer, settRedigerer] = useState<Kunde | null | undefined>(undefined);

  const last = useCallback(
    () =>
      kundeDb
        .alle()
        .then(settKunder)
        .catch((e) => settFeil(feiltekst(e))),
    [],
  );
  useEffect(() => {
    void last();
  }, [last]);

  function aapne(kunde: Kunde | null) {
    settFeil(null);
    settRedigerer(kunde);
  }

  // The core words the question (it counts the invoice templates that go with the customer). A
  // refused deletion (a customer with quotes) is said on the screen; the list stays as it was.
  async function slett(k: Kunde) {
    settFeil(null);
    try {
      if (!window.confirm(await kundeDb.slettSporsmaal(k.id))) return;
      await kundeDb.slett(k.id);
      await last();
    } catch (e) {
      settFeil(feiltekst(e));
    }
  }

  return (
    <div className="visning visning-kolonne visning-kolonne--smal">
      <header className="visning-hode kunder-hode">
        <div>
          <h1 className="visning-tittel">Kunder</h1>
          <p className="dempet kunder-antall" data-testid="antall-kunder">
            {formater.antallAv(kunder?.length ?? 0, 'kunde', 'kunder')}
          </p>
        </div>
        <button type="button" className="btn-primary" onClick={() => aapne(null)}>
          <Plus size={14} aria-hidden /> Ny kunde
        </button>
      </header>
      <Feilboks melding={feil} />
      {kunder === null && !feil && <p className="dempet">Laster...</p>}
      {kunder?.length === 0 && (
        <div className="card kunder-tom">
          <p>Ingen kunder enda</p>
          <p className="dempet kunder-tom-hint">Klikk «Ny kunde» — bruk Brønnøysund-oppslag for rask utfylling</p>
        </div>
      )}
      {kunder && kunder.length > 0 && (
        <div className="kunder-liste">
          {kunder.map((k) => (
            <KundeKort key={k.id} kunde={k} onAapne={() => aapne(k)} onSlett={() => void slett(k)} />
          ))}
        </div>
      )}
      {redigerer !== undefined && (
        <KundeModal
          kunde={redigerer}
          onLukk={() => settRedigerer(undefined)}
          onLagret={() => {
            settRedigerer(undefined);
            void last();
          }}
        />
      )}
    </div>
  );
}
