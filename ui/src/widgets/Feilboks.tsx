import { LukkKnapp } from './LukkKnapp';

interface FeilboksProps {
  /** Nothing is shown while this is empty. */
  melding: string | null | undefined;
  /** With this, the box gets its own close button. */
  onLukk?: () => void;
  /** Extra class for where the box sits (margins). */
  className?: string;
}

/** An error message in a red box, announced to screen readers. */
export function Feilboks({ melding, onLukk, className }: FeilboksProps) {
  if (!melding) return null;
  const klasser = ['feilboks', onLukk && 'feilboks--lukkbar', className].filter(Boolean).join(' ');
  return (
    <div className={klasser} role="alert">
      {onLukk ? (
        <>
          <span>{melding}</span>
          <LukkKnapp tittel="Lukk feilmelding" storrelse={14} onLukk={onLukk} />
        </>
      ) : (
        melding
      )}
    </div>
  );
}
