-- Versjon 21: brukerens egen Google Maps-nøkkel, og lokale lagre for adresser og ruter så de
-- samme oppslagene ikke gjøres på nytt.

ALTER TABLE firma ADD COLUMN google_maps_api_key TEXT NOT NULL DEFAULT '';

CREATE TABLE kjorebok_lagrede_adresser (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    adresse TEXT NOT NULL UNIQUE,
    antall_bruk INTEGER NOT NULL DEFAULT 1,
    sist_brukt TEXT NOT NULL
);

-- Én rad per retning: veien tilbake er en egen rad.
CREATE TABLE kjorebok_rute_cache (
    fra TEXT NOT NULL,
    til TEXT NOT NULL,
    km TEXT NOT NULL,
    sist_oppdatert TEXT NOT NULL,
    PRIMARY KEY (fra, til)
);
