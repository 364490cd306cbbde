import { seksjonstittel, type SeksjonId } from '../shell/seksjoner';

/** Stands in for a section whose screen is not in this version yet. */
export function Plassholder({ seksjon }: { seksjon: SeksjonId }) {
  return (
    <section className="visning plassholder" data-seksjon={seksjon}>
      <h1 className="visning-tittel">{seksjonstittel(seksjon)}</h1>
      <div className="card plassholder-kort">Denne delen er ikke tilgjengelig i denne versjonen enda.</div>
    </section>
  );
}
