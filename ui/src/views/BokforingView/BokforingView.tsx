import { Plassholder } from '../Plassholder';

export default function BokforingView() {
  return <Plassholder seksjon="bokforing" />;
}
