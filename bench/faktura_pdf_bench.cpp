// One-page invoices through the PDF writer: a typical invoice of five lines with a customer and
// the settings row, laid out and written to bytes each round.
#include <benchmark/benchmark.h>

#include "domain/faktura/Fakturagrunnlag.h"
#include "formats/pdf/FakturaPdf.h"

namespace {

brakvo::faktura::Fakturagrunnlag enSide() {
    brakvo::faktura::Fakturagrunnlag inn;
    inn.faktura.nummer = 1001;
    inn.faktura.fakturadato = "2026-03-05";
    inn.faktura.forfallsdato = "2026-03-19";
    inn.firma.navn = "Bjørkås Snekkeri";
    inn.firma.bankkonto = "1234.56.78903";
    brakvo::data::Kunde k;
    k.navn = "Ærlige Øyvind Åsen";
    k.adresse = "Fjordveien 12";
    inn.kunde = k;
    inn.konfig = brakvo::data::Konfigurasjon{};
    for (int n = 0; n < 5; ++n) {
        brakvo::data::Fakturalinje l;
        l.beskrivelse = "Arbeid på kjøkken, dag " + std::to_string(n + 1);
        l.antall = 7;
        l.prisPerEnhet = 850;
        l.mvaSats = 25;
        inn.linjer.push_back(l);
    }
    return inn;
}

void BM_FakturaPdfEnSide(benchmark::State& state) {
    const auto inn = brakvo::faktura::pdfInndata(enSide());
    for (auto _ : state) benchmark::DoNotOptimize(brakvo::pdf::genererFakturaPDF(inn));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FakturaPdfEnSide)->Unit(benchmark::kMillisecond);

}  // namespace
