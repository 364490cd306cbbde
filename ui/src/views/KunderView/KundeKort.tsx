import { Building2, Mail, MapPin, User } from 'lucide-react';
import type { Kunde } from '../../data/kundeDb';
import { IkonFlis, KortSlettKnapp, ListeKort } from '../../widgets/Kort';

const finnes = (tekst: string) => tekst.trim() !== '';

export function KundeKort({ kunde, onAapne, onSlett }: { kunde: Kunde; onAapne: () => void; onSlett: () => void }) {
  const medOrgnr = finnes(kunde.organisasjonsnummer);
  const adresse = [kunde.adresse, kunde.postnummer, kunde.poststed].filter(finnes).join(', ');
  return (
    <ListeKort onClick={onAapne}>
      <IkonFlis
        farge={medOrgnr ? 'blue' : 'purple'}
        ikon={medOrgnr ? <Building2 size={20} aria-label="Firma" /> : <User size={20} aria-label="Person" />}
      />
      <div className="kunde-kort-midt" data-testid="kunde-kort">
        <div className="kunde-kort-navn">
          <strong>{kunde.navn}</strong>
          <span className="dempet">{`#${kunde.nummer}`}</span>
        </div>
        <div className="kunde-kort-detaljer dempet">
          {medOrgnr && <span>{`Org.nr ${kunde.organisasjonsnummer}`}</span>}
          {adresse && (
            <span>
              <MapPin size={12} aria-hidden /> {adresse}
            </span>
          )}
          {finnes(kunde.epost) && (
            <span>
              <Mail size={12} aria-hidden /> {kunde.epost}
            </span>
          )}
        </div>
      </div>
      <KortSlettKnapp tittel="Slett kunde" className="kunde-slett" onSlett={onSlett} />
    </ListeKort>
  );
}
