import { fireEvent, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { describe, expect, it, vi } from 'vitest';
import { Feilgrense } from './Feilgrense';

function Skjor({ feiler }: { feiler: () => boolean }) {
  if (feiler()) throw new Error('visningen feilet');
  return <p>Alt vel</p>;
}

describe('Feilgrense', () => {
  it('shows the crash screen with the message in place of what threw, and "Prøv igjen" renders it anew', () => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    let feiler = true;
    function Ramme() {
      const [, settN] = useState(0);
      return (
        <Feilgrense>
          <Skjor feiler={() => feiler} />
          <button onClick={() => settN((n) => n + 1)}>tegn</button>
        </Feilgrense>
      );
    }
    render(<Ramme />);
    expect(screen.getByRole('alert').textContent).toContain('visningen feilet');
    feiler = false;
    fireEvent.click(screen.getByRole('button', { name: /Prøv igjen/ }));
    expect(screen.getByText('Alt vel')).toBeTruthy();
  });
});
