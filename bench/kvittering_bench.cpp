// Receipts through the reader: a picture of a receipt through OCR (Norwegian and English, one
// engine per picture, as the voucher form reads it), and a PDF with a text layer. Each round
// reads the file from its bytes; five repetitions, the median reported.
#include <benchmark/benchmark.h>

#include "receipts/Kvitteringsleser.h"
#include "support/Kvitteringsfiler.h"

namespace {

const std::vector<std::string> kKvittering = {"Kaffebrenneriet Storgata AS",
                                              "Storgata 12, 0155 Oslo",
                                              "Org.nr 987 654 321 MVA",
                                              "Dato 03.06.2025 kl. 08:14",
                                              "Cappuccino stor        59,00",
                                              "Croissant              39,00",
                                              "Havregrøt              79,00",
                                              "Juice appelsin         45,00",
                                              "Sum varer             222,00",
                                              "herav 15% mva          28,96",
                                              "Totalt kr             222,00",
                                              "Betalt med kort       222,00",
                                              "Takk for besøket!"};

void BM_KvitteringsbildeOcr(benchmark::State& state) {
    const auto png = brakvo::test::tekstPng(kKvittering, 14);
    for (auto _ : state)
        benchmark::DoNotOptimize(brakvo::receipts::lesKvitteringTekst("kvittering.png", "image/png", png));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_KvitteringsbildeOcr)->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_KvitteringPdfTekstlag(benchmark::State& state) {
    const auto pdf = brakvo::test::tekstPdf({kKvittering});
    for (auto _ : state)
        benchmark::DoNotOptimize(brakvo::receipts::lesKvitteringTekst("kvittering.pdf", "application/pdf", pdf));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_KvitteringPdfTekstlag)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
