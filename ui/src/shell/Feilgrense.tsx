import { Component, type ErrorInfo, type ReactNode } from 'react';
import { FeilSkjerm } from './FeilSkjerm';
import { rapporterRenderfeil } from './feilrapportering';

interface Tilstand {
  feil: unknown;
  harFeil: boolean;
}

/** Shows the crash screen in place of what threw while rendering, and reports it when reporting is on. */
export class Feilgrense extends Component<{ children: ReactNode }, Tilstand> {
  state: Tilstand = { feil: null, harFeil: false };

  static getDerivedStateFromError(feil: unknown): Tilstand {
    return { feil, harFeil: true };
  }

  componentDidCatch(feil: unknown, info: ErrorInfo): void {
    rapporterRenderfeil(feil, info.componentStack);
  }

  render() {
    if (!this.state.harFeil) return this.props.children;
    return <FeilSkjerm feil={this.state.feil} nullstill={() => this.setState({ feil: null, harFeil: false })} />;
  }
}
