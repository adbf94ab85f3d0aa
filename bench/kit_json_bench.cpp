// Reading JSON text of N bytes shaped like a grown settings file: one list of small records,
// every eighth with a nested record and list. Time per parse grows with N, not N squared
// (reading with nlohmann's depth callback took 0.2 s, 3 s and 41 s for these sizes).
#include <benchmark/benchmark.h>

#include <string>

#include "kit/Value.h"

namespace {

std::string wideSettings(std::size_t bytes) {
    std::string text = R"({"volume":0.5,"mute":false,"rows":[)";
    for (int i = 0; text.size() < bytes; ++i) {
        if (i > 0) text += ',';
        text += i % 8 == 7 ? R"({"at":{"x":1,"y":[2,{"z":3}]}})" : "{}";
    }
    return text + "]}";
}

void BM_ParseWideSettings(benchmark::State& state) {
    const std::string text = wideSettings(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        auto value = kit::Value::parseJSON(text);
        if (!value) state.SkipWithError("not parsed");
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseWideSettings)->Arg(64 << 10)->Arg(256 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
