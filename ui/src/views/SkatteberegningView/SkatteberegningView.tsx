import { Plassholder } from '../Plassholder';

export default function SkatteberegningView() {
  return <Plassholder seksjon="skatteberegning" />;
}
