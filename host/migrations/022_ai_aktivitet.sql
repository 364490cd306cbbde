-- Versjon 22: sporet av utkast AI-assistenten har laget, til eieren fullfører eller forkaster dem.

CREATE TABLE ai_aktivitet (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    type TEXT NOT NULL,
    status TEXT NOT NULL DEFAULT 'venter_bruker',
    tittel TEXT NOT NULL,
    detalj TEXT NOT NULL DEFAULT '',
    ref_bilag_id INTEGER REFERENCES bilag(id) ON DELETE SET NULL,
    ref_faktura_id INTEGER REFERENCES faktura(id) ON DELETE SET NULL,
    kilde TEXT NOT NULL DEFAULT 'ai',
    opprettet TEXT NOT NULL,
    behandlet_tidspunkt TEXT
);

CREATE INDEX idx_ai_aktivitet_status ON ai_aktivitet(status);
