// One count of an import's preview: the figure over its label.
import './import.css';

export function Importflis({ etikett, verdi }: { etikett: string; verdi: number | string }) {
  return (
    <div className="import-flis" data-testid={`flis-${etikett}`}>
      <strong>{verdi}</strong>
      <span className="dempet liten">{etikett}</span>
    </div>
  );
}
