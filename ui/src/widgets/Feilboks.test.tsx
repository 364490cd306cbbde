import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { Feilboks } from './Feilboks';

afterEach(cleanup);

describe('Feilboks', () => {
  it.each([null, undefined, ''])('shows nothing for %j', (melding) => {
    const { container } = render(<Feilboks melding={melding} />);
    expect(container.innerHTML).toBe('');
  });

  it('announces the message as it stands, line breaks included', () => {
    render(<Feilboks melding={'Kunne ikke sende.\nSjekk e-postinnstillingene.'} className="onboarding-feil" />);
    const boks = screen.getByRole('alert');
    expect(boks.textContent).toBe('Kunne ikke sende.\nSjekk e-postinnstillingene.');
    expect(boks.className).toBe('feilboks onboarding-feil');
    expect(screen.queryByRole('button')).toBeNull();
  });

  it('gets its own close button only when it can be closed', () => {
    const onLukk = vi.fn();
    render(<Feilboks melding="Bilaget kunne ikke slettes" onLukk={onLukk} />);
    expect(screen.getByRole('alert').className).toBe('feilboks feilboks--lukkbar');
    fireEvent.click(screen.getByRole('button', { name: 'Lukk feilmelding' }));
    expect(onLukk).toHaveBeenCalledTimes(1);
  });
});
