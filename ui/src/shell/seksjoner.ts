import {
  Book,
  Boxes,
  Building2,
  Calculator,
  CalendarRange,
  Car,
  ChartColumn,
  ChartPie,
  FilePen,
  FileText,
  Hammer,
  ListOrdered,
  Percent,
  Receipt,
  Repeat,
  RotateCw,
  Settings,
  ShieldAlert,
  TrendingUp,
  Users,
  type LucideIcon,
} from 'lucide-react';

export type SeksjonId =
  | 'dashboard'
  | 'bokforing'
  | 'fakturering'
  | 'tilbud'
  | 'gjentakende_fakturaer'
  | 'faste_kostnader'
  | 'kjorebok'
  | 'fradrag'
  | 'eiendeler'
  | 'periodisering'
  | 'likviditet'
  | 'kunder'
  | 'prosjekter'
  | 'garantiarbeid'
  | 'kontoplan'
  | 'rapporter'
  | 'mva'
  | 'skattemelding'
  | 'skatteberegning'
  | 'innstillinger';

export interface Seksjon {
  id: SeksjonId;
  tittel: string;
  ikon: LucideIcon;
}

/** The sections in menu order. */
export const SEKSJONER: readonly Seksjon[] = [
  { id: 'dashboard', tittel: 'Dashboard', ikon: ChartColumn },
  { id: 'bokforing', tittel: 'Bokføring', ikon: Book },
  { id: 'fakturering', tittel: 'Fakturering', ikon: FileText },
  { id: 'tilbud', tittel: 'Tilbud', ikon: FilePen },
  { id: 'gjentakende_fakturaer', tittel: 'Tilbakevendende', ikon: RotateCw },
  { id: 'faste_kostnader', tittel: 'Faste kostnader', ikon: Repeat },
  { id: 'kjorebok', tittel: 'Kjørebok', ikon: Car },
  { id: 'fradrag', tittel: 'Fradrag', ikon: Receipt },
  { id: 'eiendeler', tittel: 'Eiendeler', ikon: Boxes },
  { id: 'periodisering', tittel: 'Periodisering', ikon: CalendarRange },
  { id: 'likviditet', tittel: 'Likviditet', ikon: TrendingUp },
  { id: 'kunder', tittel: 'Kunder', ikon: Users },
  { id: 'prosjekter', tittel: 'Prosjekter', ikon: Hammer },
  { id: 'garantiarbeid', tittel: 'Garantiarbeid', ikon: ShieldAlert },
  { id: 'kontoplan', tittel: 'Kontoplan', ikon: ListOrdered },
  { id: 'rapporter', tittel: 'Rapporter', ikon: ChartPie },
  { id: 'mva', tittel: 'MVA-melding', ikon: Percent },
  { id: 'skattemelding', tittel: 'Skattemelding', ikon: Building2 },
  { id: 'skatteberegning', tittel: 'Skatteberegning', ikon: Calculator },
  { id: 'innstillinger', tittel: 'Innstillinger', ikon: Settings },
];

/** The title of a section id; "tilpasning" (the settings' set-up tab) has one too, any other id is itself. */
export const seksjonstittel = (id: string) =>
  id === 'tilpasning' ? 'Tilpasning' : (SEKSJONER.find((s) => s.id === id)?.tittel ?? id);

/** The sidebar's entries: all while no list is given, else the listed ones; innstillinger always. */
export function synligeSeksjoner(synlige?: readonly string[]): Seksjon[] {
  return SEKSJONER.filter((s) => s.id === 'innstillinger' || !synlige || synlige.includes(s.id));
}
