import type { ForfaltFaktura } from '../../data/dashboard';
import { formater } from '../../widgets/formater';

const dager = (n: number) => `${n} ${n === 1 ? 'dag' : 'dager'}`;

/** Overdue invoices, most overdue first, each with a ready-made reminder mail. */
export function ForfalteFakturaerKort({ fakturaer }: { fakturaer: ForfaltFaktura[] }) {
  if (fakturaer.length === 0)
    return (
      <section className="card dashboard-kort">
        <div className="dashboard-ok">Ingen forfalte fakturaer 🎉</div>
      </section>
    );
  return (
    <section className="card dashboard-kort" aria-label="Forfalte fakturaer">
      <h2>Forfalte fakturaer ({fakturaer.length})</h2>
      <ul className="dashboard-liste">
        {fakturaer.map((f) => (
          <li key={f.faktura.id} data-testid="forfalt-faktura">
            <div>
              <div>{`Faktura ${f.faktura.nummer} — ${f.kundenavn ?? 'Ukjent kunde'}`}</div>
              <div className="liten tekst-roed">
                {`${dager(f.dagerForfalt)} forfalt · forfall ${formater.datoKort(f.faktura.forfallsdato)}`}
              </div>
            </div>
            <div className="dashboard-hoyre">
              <div className="tall">{formater.kroner(f.total)}</div>
              {f.paaminnelse && (
                <a className="liten" href={f.paaminnelse}>
                  Send påminnelse
                </a>
              )}
            </div>
          </li>
        ))}
      </ul>
    </section>
  );
}
