import { FileText, Plus } from 'lucide-react';
import { lazy, Suspense, useCallback, useEffect, useRef, useState } from 'react';
import { fakturaListe, type Fakturaliste } from '../../data/fakturaListe';
import { formater } from '../../widgets/formater';
import { Sokefelt, snarvei } from '../../widgets/Sokefelt';
import { FakturaDetaljModal } from './FakturaDetaljModal';
import { FakturaRadKort } from './FakturaRadKort';
import './fakturering.css';

const FakturaModal = lazy(() => import('../../dialoger/FakturaModal/FakturaModal'));

type Dialog = { type: 'ny' } | { type: 'detalj'; fakturaId: number } | null;

/** Every invoice and credit note, found by a free-text search the core runs. */
export default function FaktureringView() {
  const [liste, settListe] = useState<Fakturaliste | null>(null);
  const [sok, settSok] = useState('');
  const [dialog, settDialog] = useState<Dialog>(null);
  const siste = useRef(0);

  // Only the reply to the latest request is shown; a failure keeps what was there.
  const last = useCallback(() => {
    const nr = ++siste.current;
    fakturaListe.liste(sok).then(
      (l) => {
        if (nr === siste.current) settListe(l);
      },
      () => {},
    );
  }, [sok]);
  useEffect(last, [last]);

  const soker = sok.trim() !== '';
  const antall = liste?.antall ?? 0;

  function innhold() {
    if (!liste) return <p className="dempet">Laster...</p>;
    if (liste.antall === 0)
      return (
        <div className="card tom-liste">
          <FileText size={32} aria-hidden />
          <p>Ingen fakturaer enda</p>
          <p className="dempet liten">Klikk «Ny faktura» for å lage din første</p>
        </div>
      );
    if (liste.treff.length === 0)
      return (
        <div className="card tom-liste">
          <p>{`Ingen fakturaer matcher «${sok}»`}</p>
          <button type="button" className="btn-secondary" onClick={() => settSok('')}>
            Tøm søk
          </button>
        </div>
      );
    return (
      <div className="fakturering-liste">
        {liste.treff.map((rad) => (
          <FakturaRadKort
            key={rad.faktura.id}
            rad={rad}
            onKlikk={() => settDialog({ type: 'detalj', fakturaId: rad.faktura.id })}
          />
        ))}
      </div>
    );
  }

  return (
    <div className="visning visning-kolonne fakturering">
      <header className="visning-hode">
        <div>
          <h1 className="visning-tittel">Fakturering</h1>
          <p className="dempet liten" data-testid="antall-fakturaer">
            {soker
              ? `${liste?.treff.length ?? 0} av ${formater.antallAv(antall, 'faktura', 'fakturaer')}`
              : formater.antallAv(antall, 'faktura', 'fakturaer')}
          </p>
        </div>
        <button type="button" className="btn-primary" title={snarvei('N')} onClick={() => settDialog({ type: 'ny' })}>
          <Plus size={14} aria-hidden /> Ny faktura
        </button>
      </header>

      <Sokefelt
        verdi={sok}
        plassholder={`Søk i fakturaer (${snarvei('F')})`}
        onEndre={settSok}
        onNy={() => settDialog((d) => d ?? { type: 'ny' })}
        medTomKnapp
      />

      {innhold()}

      <Suspense fallback={null}>
        {dialog?.type === 'ny' && (
          <FakturaModal
            onLukk={() => settDialog(null)}
            onLagret={() => {
              settDialog(null);
              last();
            }}
          />
        )}
      </Suspense>
      {dialog?.type === 'detalj' && (
        <FakturaDetaljModal fakturaId={dialog.fakturaId} onLukk={() => settDialog(null)} onEndret={last} />
      )}
    </div>
  );
}
