import type { ReactNode } from 'react';

interface FeltProps {
  etikett: string;
  /** A muted line under the input. */
  hint?: string;
  /** Spans a whole row of a field grid. */
  bred?: boolean;
  className?: string;
  children: ReactNode;
}

/** A dialog field: its label text over the input, so the label names the input. */
export function Felt({ etikett, hint, bred, className, children }: FeltProps) {
  const klasser = ['felt', bred && 'felt--hel', className].filter(Boolean).join(' ');
  return (
    <label className={klasser}>
      <span>{etikett}</span>
      {children}
      {hint && <span className="felt-hint">{hint}</span>}
    </label>
  );
}
