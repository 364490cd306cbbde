import { Building2, Database, FileText, Settings, Wrench, type LucideIcon } from 'lucide-react';
import { useCallback, useEffect, useRef, useState } from 'react';
import { firmaDb } from '../../data/firmaDb';
import { innstillinger } from '../../data/innstillinger';
import { konfigurasjonDb } from '../../data/konfigurasjonDb';
import type { InnstillingerProps } from '../visningProps';
import { AppOppsettFane } from './AppOppsettFane';
import { DataBackupFane } from './DataBackupFane';
import { FakturaFane } from './FakturaFane';
import { ProfilFane } from './ProfilFane';
import { endringer, medUlagrede, skjemaFra, type Skjema } from './skjema';
import { SystemFane } from './SystemFane';
import './innstillinger.css';
import { feiltekst } from '../../data/feiltekst';
import { useLagring } from '../../widgets/useLagring';

const FANER: { id: string; etikett: string; ikon: LucideIcon }[] = [
  { id: 'profil', etikett: 'Profil & Bank', ikon: Building2 },
  { id: 'faktura', etikett: 'Faktura & Profilering', ikon: FileText },
  { id: 'app', etikett: 'App-oppsett', ikon: Settings },
  { id: 'data', etikett: 'Data & Backup', ikon: Database },
  { id: 'system', etikett: 'System & Avansert', ikon: Wrench },
];

const LAGRET_MS = 2000;

async function lastSkjema(): Promise<Skjema> {
  const [firma, konfigurasjon] = await Promise.all([firmaDb.hent(), konfigurasjonDb.hent()]);
  if (!firma || !konfigurasjon) throw new Error('Fant ikke firma- eller innstillingsraden.');
  return skjemaFra(firma, konfigurasjon);
}

export default function InnstillingerView({ onLagret, aktivFane, onFaneEndret }: InnstillingerProps) {
  const [original, settOriginal] = useState<Skjema | null>(null);
  const [kopi, settKopi] = useState<Skjema | null>(null);
  const [lastefeil, settLastefeil] = useState<string | null>(null);
  const [lagret, settLagret] = useState(false);
  const {
    feil: lagrefeil,
    lagrer,
    lagre: lagreSkjema,
  } = useLagring(
    async (o: Skjema, k: Skjema) => {
      // A "Lagret" from a save moments ago must not stand beside this one's failure.
      settLagret(false);
      clearTimeout(tidtaker.current);
      const { firma, konfigurasjon } = endringer(o, k);
      const svar = await innstillinger.lagre(firma, konfigurasjon);
      const lagretSkjema = skjemaFra(svar.firma, svar.konfigurasjon);
      settOriginal(lagretSkjema);
      settKopi(lagretSkjema);
      settLagret(true);
      tidtaker.current = setTimeout(() => settLagret(false), LAGRET_MS);
    },
    onLagret,
    { blir: true },
  );
  const tidtaker = useRef<ReturnType<typeof setTimeout>>();
  const skjemaRef = useRef<{ original: Skjema | null; kopi: Skjema | null }>({ original: null, kopi: null });
  skjemaRef.current = { original, kopi };

  const last = useCallback(() => {
    settLastefeil(null);
    lastSkjema().then(
      (s) => {
        settOriginal(s);
        settKopi(s);
      },
      (e) => settLastefeil(feiltekst(e)),
    );
  }, []);

  // After an import, a restore or a reset the stored rows may have changed: the view takes them
  // afresh and keeps what the owner has typed but not saved.
  const lastPaaNytt = useCallback(() => {
    lastSkjema().then(
      (fersk) => {
        const { original: o, kopi: k } = skjemaRef.current;
        settOriginal(fersk);
        settKopi(o && k ? medUlagrede(fersk, o, k) : fersk);
      },
      (e) => settLastefeil(feiltekst(e)),
    );
    onLagret();
  }, [onLagret]);

  useEffect(() => {
    last();
    return () => clearTimeout(tidtaker.current);
  }, [last]);

  async function lagre() {
    if (original && kopi) await lagreSkjema(original, kopi);
  }

  const fane = FANER.some((f) => f.id === aktivFane) ? aktivFane : 'profil';

  function innhold() {
    if (lastefeil)
      return (
        <div className="card innstillinger-feil" role="alert">
          <p>{`Feil: ${lastefeil}`}</p>
          <button type="button" className="btn-secondary" onClick={last}>
            Prøv igjen
          </button>
        </div>
      );
    if (!kopi) return <p className="dempet">Laster innstillinger...</p>;
    const lagreProps = { onLagre: lagre, lagrer, lagret, feil: lagrefeil };
    switch (fane) {
      case 'faktura':
        return <FakturaFane skjema={kopi} onEndre={settKopi} {...lagreProps} />;
      case 'app':
        return (
          <AppOppsettFane
            konfigurasjon={kopi.konfigurasjon}
            onKonfigurasjon={(k) => {
              settKopi((s) => s && { ...s, konfigurasjon: { ...s.konfigurasjon, ...k } });
              settOriginal((s) => s && { ...s, konfigurasjon: { ...s.konfigurasjon, ...k } });
            }}
            onLagret={onLagret}
          />
        );
      case 'data':
        return <DataBackupFane onDataEndret={lastPaaNytt} />;
      case 'system':
        return <SystemFane onDataEndret={lastPaaNytt} />;
      default:
        return <ProfilFane skjema={kopi} onEndre={settKopi} {...lagreProps} />;
    }
  }

  return (
    <section className="visning innstillinger" data-seksjon="innstillinger">
      <nav className="innstillinger-faner" aria-label="Innstillinger">
        <h1 className="visning-tittel">Innstillinger</h1>
        <p className="dempet">Firma, app og data</p>
        {FANER.map(({ id, etikett, ikon: Ikon }) => (
          <button
            key={id}
            type="button"
            className={id === fane ? 'innstillinger-fane innstillinger-fane--valgt' : 'innstillinger-fane'}
            aria-current={id === fane ? 'page' : undefined}
            data-fane={id}
            onClick={() => onFaneEndret(id)}
          >
            <Ikon size={16} aria-hidden />
            {etikett}
          </button>
        ))}
      </nav>
      <div className="innstillinger-innhold" data-fane-innhold={fane}>
        {innhold()}
      </div>
    </section>
  );
}
