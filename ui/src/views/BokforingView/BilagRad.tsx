import { ArrowDownLeft, ArrowLeftRight, ArrowUpRight, Paperclip } from 'lucide-react';
import type { Bilag } from '../../data/bilagDb';
import type { Bevegelse } from '../../data/bilagTjeneste';
import { formater } from '../../widgets/formater';
import { DatoFlis, KortSlettKnapp, ListeKort, Merkelapp } from '../../widgets/Kort';
import { POSTERT_SLETTEKNAPP } from './regler';

export interface BilagRadProps {
  bilag: Bilag;
  bev: Bevegelse | undefined;
  vedleggAntall: number;
  onKlikk: () => void;
  onSlett: () => void;
}

function Beloep({ bev }: { bev: Bevegelse | undefined }) {
  if (!bev) return <span className="bilag-beloep">—</span>;
  if (bev.type === 'inn')
    return (
      <span className="bilag-beloep bilag-beloep--inn">
        <ArrowDownLeft size={16} aria-label="Penger inn" />+{formater.kroner(bev.bankNetto)}
      </span>
    );
  if (bev.type === 'ut')
    return (
      <span className="bilag-beloep bilag-beloep--ut">
        <ArrowUpRight size={16} aria-label="Penger ut" />−{formater.kroner(bev.bankNetto.replace(/^-/, ''))}
      </span>
    );
  return (
    <span className="bilag-beloep">
      <ArrowLeftRight size={16} aria-label="Balanse / overføring" />
      {formater.kroner(bev.beloep)}
    </span>
  );
}

export function BilagRad({ bilag, bev, vedleggAntall, onKlikk, onSlett }: BilagRadProps) {
  return (
    <ListeKort onClick={onKlikk}>
      <div className="bilag-rad" data-testid="bilag-rad">
        <DatoFlis dato={bilag.dato} farge={bilag.postert ? 'blue' : 'amber'} />
        <div className="bilag-rad-midt">
          <div className="bilag-rad-tittel">
            <span>{bilag.beskrivelse || '—'}</span>
            {bilag.postert ? <Merkelapp tekst="Postert" farge="emerald" /> : <Merkelapp tekst="Kladd" farge="amber" />}
          </div>
          <div className="dempet liten">
            <span className="bilag-nummer">{bilag.nummer}</span>
            {vedleggAntall > 0 && (
              <span className="bilag-vedlegg">
                <Paperclip size={12} aria-hidden /> {vedleggAntall} vedlegg
              </span>
            )}
          </div>
        </div>
        <Beloep bev={bev} />
        <KortSlettKnapp
          tittel="Slett bilag"
          sperretFordi={bilag.postert ? POSTERT_SLETTEKNAPP : undefined}
          onSlett={onSlett}
        />
      </div>
    </ListeKort>
  );
}
