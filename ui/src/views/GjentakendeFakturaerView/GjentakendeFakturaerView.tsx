import { Plassholder } from '../Plassholder';

export default function GjentakendeFakturaerView() {
  return <Plassholder seksjon="gjentakende_fakturaer" />;
}
