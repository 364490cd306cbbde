import { Dialogramme } from '../../dialoger/Dialogramme';
import { AiTilkoblingPanel } from '../InnstillingerView/AiTilkoblingPanel';

const STEG = [
  {
    tittel: 'Koble til AI-assistenten din',
    tekst: 'Claude Desktop kobles automatisk; andre AI-assistenter med kopier og lim.',
  },
  {
    tittel: 'Be assistenten om noe',
    tekst: '«Bokfør denne kvitteringen» eller «Lag en faktura til kunden for 5 timer arbeid» — i din vanlige AI-chat.',
  },
  {
    tittel: 'Godkjenn i appen',
    tekst:
      'Utkastene dukker opp i «AI-aktivitet» på dashbordet. Ingenting bokføres eller sendes før du trykker godkjenn.',
  },
];

/** The introduction to working with an AI assistant, with the connection panel below it. */
export default function AiOppsettModal({ onLukk }: { onLukk: () => void }) {
  return (
    <Dialogramme tittel="Før regnskapet med AI" onLukk={onLukk} ulagret={false} lukkUtenfor className="ai-oppsett">
      <div className="dialog-innhold">
        <p>
          Bruk AI-assistenten du allerede har — den leser regnskapet ditt lokalt og lager ferdige utkast, mens du alltid
          godkjenner siste steg her i appen.
        </p>
        <ol className="ai-oppsett-steg">
          {STEG.map((s) => (
            <li key={s.tittel}>
              <strong>{s.tittel}</strong>
              <span className="dempet">{s.tekst}</span>
            </li>
          ))}
        </ol>
        <hr />
        <AiTilkoblingPanel />
      </div>
    </Dialogramme>
  );
}
