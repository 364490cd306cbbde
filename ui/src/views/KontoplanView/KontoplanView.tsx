import { useEffect, useMemo, useState } from 'react';
import { kontoDb, type Konto } from '../../data/kontoDb';
import { regler } from '../../data/regler';
import { formater } from '../../widgets/formater';
import { Sokefelt } from '../../widgets/Sokefelt';
import { Feilboks } from '../../widgets/Feilboks';
import './kontoplan.css';
import { feiltekst } from '../../data/feiltekst';

function useKlasseNavn(): (klasse: number) => string {
  const [navn, settNavn] = useState<{ per: Map<number, string>; annet: string }>({ per: new Map(), annet: '' });
  useEffect(() => {
    regler
      .tabeller()
      .then((t) =>
        settNavn({ per: new Map(t.kontoklasser.map((k) => [k.verdi, k.etikett])), annet: t.klasseNavnAnnet }),
      )
      .catch(() => undefined);
  }, []);
  return (klasse) => navn.per.get(klasse) ?? navn.annet;
}

export default function KontoplanView() {
  const [kontoer, settKontoer] = useState<Konto[] | null>(null);
  const [feil, settFeil] = useState<string | null>(null);
  const [sok, settSok] = useState('');
  const [visKunAktive, settVisKunAktive] = useState(true);
  const klasseNavn = useKlasseNavn();

  useEffect(() => {
    kontoDb
      .alle()
      .then(settKontoer)
      .catch((e) => settFeil(feiltekst(e)));
  }, []);

  const vist = useMemo(() => {
    const s = sok.trim().toLocaleLowerCase('nb-NO');
    return (kontoer ?? []).filter(
      (k) =>
        (!visKunAktive || k.aktiv) &&
        (!s || k.navn.toLocaleLowerCase('nb-NO').includes(s) || String(k.nummer).includes(s)),
    );
  }, [kontoer, sok, visKunAktive]);

  const grupper = useMemo(() => {
    const per = new Map<number, Konto[]>();
    for (const k of vist) per.set(k.klasse, [...(per.get(k.klasse) ?? []), k]);
    return [...per.entries()].sort(([a], [b]) => a - b);
  }, [vist]);

  function veksle(k: Konto) {
    kontoDb
      .settAktiv(k.id, !k.aktiv)
      .then(() => settKontoer((ks) => ks?.map((x) => (x.id === k.id ? { ...x, aktiv: !k.aktiv } : x)) ?? null))
      .catch((e) => settFeil(feiltekst(e)));
  }

  return (
    <div className="visning visning-kolonne visning-kolonne--smal">
      <header className="visning-hode">
        <div>
          <h1 className="visning-tittel">Kontoplan</h1>
          <p className="dempet liten" data-testid="antall-kontoer">
            {vist.length} av {kontoer?.length ?? 0} kontoer
          </p>
        </div>
        <label className="kontoplan-aktive">
          <input type="checkbox" checked={visKunAktive} onChange={(e) => settVisKunAktive(e.target.checked)} /> Vis kun
          aktive
        </label>
      </header>
      <Sokefelt verdi={sok} plassholder="Søk konto..." onEndre={settSok} />
      <Feilboks melding={feil} />
      {kontoer === null && !feil && <p className="dempet">Laster...</p>}
      {grupper.map(([klasse, liste]) => (
        <section key={klasse} className="card kontoplan-klasse">
          <h2>
            Klasse {klasse} — {klasseNavn(klasse)}
          </h2>
          <table className="kontoplan-tabell">
            <thead>
              <tr>
                <th>Aktiv</th>
                <th>Nr.</th>
                <th>Navn</th>
                <th className="tall">Inngående saldo</th>
              </tr>
            </thead>
            <tbody>
              {liste.map((k) => (
                <tr key={k.id} data-testid={`konto-${k.nummer}`}>
                  <td>
                    <input
                      type="checkbox"
                      checked={k.aktiv}
                      aria-label={`Aktiv ${k.nummer}`}
                      onChange={() => veksle(k)}
                    />
                  </td>
                  <td className="kontoplan-nr">{k.nummer}</td>
                  <td className={k.aktiv ? undefined : 'dempet'}>{k.navn}</td>
                  <td className="tall">
                    {k.inngaaendeSaldo !== '0' ? `IB: ${formater.kroner(k.inngaaendeSaldo)}` : ''}
                  </td>
                </tr>
              ))}
            </tbody>
          </table>
        </section>
      ))}
    </div>
  );
}
