import { Plassholder } from '../Plassholder';

export default function DashboardView() {
  return <Plassholder seksjon="dashboard" />;
}
