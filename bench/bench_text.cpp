// Text layout costs: a screen's worth of short labels (100, mixed Latin, Cyrillic and Arabic) laid out
// with a warm glyph atlas, measured without one, and fitted with best fit.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/text/Font.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextLayout.h"

namespace {

constexpr int kLabels = 100;

// The font is loaded on the first call and kept until the program ends, so the labels can hold a
// plain pointer to it.
const engine::Font& BenchFont() {
    static std::shared_ptr<engine::Font> s_font =
        engine::Font::LoadDefault(std::string(QM_BENCH_RESOURCE_DIR) + "/fonts");
    return *s_font;
}

// The atlas is left unset here. Each benchmark decides whether its labels get one, and that choice
// is what separates measuring from laying out with glyphs.
std::vector<engine::TextSettings> Labels() {
    const std::vector<std::string> texts = {
        "Play",
        "Settings",
        "Level <color=#ffc21d>12</color>",
        "\xd0\x9d\xd0\xb0\xd1\x81\xd1\x82\xd1\x80\xd0\xbe\xd0\xb9\xd0\xba\xd0\xb8", // "Настройки"
        "\xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7 \xd8\xa8\xd9\x83",                // "مرحبا بك"
        "<size=40>+25</size>",
        "No internet connection",
        "Daily reward: 3 hints",
        "\xd8\xa7\xd9\x84\xd9\x85\xd8\xb3\xd8\xaa\xd9\x88\xd9\x89 7", // "المستوى 7"
        "Continue",
    };
    std::vector<engine::TextSettings> labels;
    for (int i = 0; i < kLabels; ++i) {
        engine::TextSettings s;
        // The ten texts repeat in turn, so label 23 gets texts[3] and each text appears ten times.
        s.text = texts[static_cast<size_t>(i) % texts.size()];
        s.font = &BenchFont();
        s.fontSize = 28;
        s.width = 300;
        s.height = 80;
        s.horizontalAlign = engine::HorizontalAlign::Center;
        s.verticalAlign = engine::VerticalAlign::Middle;
        labels.push_back(s);
    }
    return labels;
}

void BM_LayoutLabelsWarmAtlas(benchmark::State& state) {
    engine::GlyphAtlas atlas;
    std::vector<engine::TextSettings> labels = Labels();
    for (auto& s : labels) {
        s.atlas = &atlas;
        // The result is dropped on purpose: the call is there to fill the atlas before the timed
        // loop.
        engine::Layout(s); // rasterise once, as a screen's first frame would
    }
    for (auto _ : state) {
        for (const auto& s : labels) {
            // Keeps the compiler from removing a layout whose result nobody reads.
            benchmark::DoNotOptimize(engine::Layout(s));
        }
    }
    // Counts labels, not passes, so the reported rate is labels per second: 50 iterations make
    // 5000 items.
    state.SetItemsProcessed(state.iterations() * kLabels);
}
BENCHMARK(BM_LayoutLabelsWarmAtlas)->Unit(benchmark::kMicrosecond);

void BM_MeasureLabels(benchmark::State& state) {
    std::vector<engine::TextSettings> labels = Labels();
    for (auto _ : state) {
        for (const auto& s : labels) {
            benchmark::DoNotOptimize(engine::Layout(s));
        }
    }
    state.SetItemsProcessed(state.iterations() * kLabels);
}
BENCHMARK(BM_MeasureLabels)->Unit(benchmark::kMicrosecond);

void BM_BestFitLabels(benchmark::State& state) {
    engine::GlyphAtlas atlas;
    std::vector<engine::TextSettings> labels = Labels();
    for (auto& s : labels) {
        s.atlas = &atlas;
        s.bestFit = true;
        s.bestFitMinSize = 10;
        s.bestFitMaxSize = 60;
        // A smaller box than the 300 by 80 of the other benchmarks gives the fit less room to work
        // with.
        s.width = 120;
        s.height = 40;
        // Warmed after the fit settings are in place, so the atlas gets glyphs at the sizes the
        // fit picks and not at the plain size of 28.
        engine::Layout(s);
    }
    for (auto _ : state) {
        for (const auto& s : labels) {
            benchmark::DoNotOptimize(engine::Layout(s));
        }
    }
    state.SetItemsProcessed(state.iterations() * kLabels);
}
BENCHMARK(BM_BestFitLabels)->Unit(benchmark::kMicrosecond);

void BM_LayoutLabelsColdAtlas(benchmark::State& state) {
    std::vector<engine::TextSettings> labels = Labels();
    for (auto _ : state) {
        // A new atlas for every pass, so its construction and destruction are timed too. The
        // labels must be pointed at it again each time because the last one is gone. Labels 10 to
        // 99 repeat the texts of the first ten, so the cold cost falls mainly on those ten.
        engine::GlyphAtlas atlas;
        for (auto& s : labels) {
            s.atlas = &atlas;
            benchmark::DoNotOptimize(engine::Layout(s));
        }
    }
    state.SetItemsProcessed(state.iterations() * kLabels);
}
BENCHMARK(BM_LayoutLabelsColdAtlas)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
