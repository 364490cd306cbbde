// Where each system keeps its SAF-T export: one collapsible guide per system.
const GUIDER: { system: string; steg: string[] }[] = [
  {
    system: 'Conta',
    steg: [
      'Logg inn på conta.no',
      'Innstillinger → Eksport av regnskap',
      'Velg år og format SAF-T',
      'Last ned XML-filen',
    ],
  },
  { system: 'Tripletex', steg: ['Selskap → SAF-T-eksport', 'Velg periode', 'Last ned XML'] },
  {
    system: 'Visma eAccounting',
    steg: ['Innstillinger → Selskapsinnstillinger → Eksport', 'Velg SAF-T', 'Velg periode → Last ned'],
  },
  { system: 'PowerOffice Go', steg: ['Innstillinger → SAF-T-eksport', 'Velg periode → Last ned'] },
  {
    system: 'Fiken',
    steg: [
      'Rapporter → Komplett eksport av regnskap og bilag',
      'Last ned ZIP og pakk ut',
      'Bruk «Fiken-arkiv (mappe)» og velg utpakket mappe (også vedlegg!)',
    ],
  },
];

function SaftGuide({ system, steg }: { system: string; steg: string[] }) {
  return (
    <details>
      <summary>Slik finner du SAF-T i {system}</summary>
      <ol>
        {steg.map((s) => (
          <li key={s}>{s}</li>
        ))}
      </ol>
    </details>
  );
}

export function SaftGuider() {
  return (
    <div className="saft-guider">
      {GUIDER.map((g) => (
        <SaftGuide key={g.system} {...g} />
      ))}
      <p className="dempet liten">
        Alle norske regnskapssystem er pålagt SAF-T-eksport siden 2020 (Bokføringsforskriften §7-7).
      </p>
    </div>
  );
}
