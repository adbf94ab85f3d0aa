// Frames of N textured 32 x 32 quads scaled 2.667 times, plain and turned, drawn through
// Tilesheet.drawTiles onto a 1920 x 1080 stage: on SDL's software renderer, and on OpenGL
// when a display is there (run under Xvfb for that; skipped otherwise). Time is per frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "kit/BitmapData.h"
#include "kit/Renderer.h"
#include "kit/Sprite.h"
#include "kit/Stage.h"
#include "kit/Tilesheet.h"

namespace {

constexpr int WIDTH = 1920, HEIGHT = 1080;
constexpr double SCALE = 2.667;

struct Scene {
    std::shared_ptr<kit::Stage> stage = std::make_shared<kit::Stage>(WIDTH, HEIGHT, 0);
    std::shared_ptr<kit::Sprite> layer = std::make_shared<kit::Sprite>();
    std::unique_ptr<kit::Tilesheet> sheet;
    std::vector<double> data;

    Scene(int n, bool turned) {
        // A 256 x 256 picture of 64 tiles of 32 x 32, each a different colour.
        auto pic = std::make_shared<kit::BitmapData>(256, 256, true, 0);
        for (int t = 0; t < 64; ++t) {
            const uint32_t c = 0xFF000000u | static_cast<uint32_t>(t * 0x030507 + 0x204060);
            pic->fillRect(kit::Rectangle((t % 8) * 32, (t / 8) * 32, 32, 32), c);
            pic->fillRect(kit::Rectangle((t % 8) * 32 + 8, (t / 8) * 32 + 8, 16, 16), 0x80FFFFFF);
        }
        sheet = std::make_unique<kit::Tilesheet>(pic);
        const kit::Point centre(16, 16);
        for (int t = 0; t < 64; ++t) sheet->addTileRect(kit::Rectangle((t % 8) * 32, (t / 8) * 32, 32, 32), &centre);
        std::mt19937 rng(12345);
        std::uniform_real_distribution<double> ux(0, WIDTH), uy(0, HEIGHT), angle(0, 2 * M_PI);
        for (int i = 0; i < n; ++i) {
            const double r = turned ? angle(rng) : 0;
            const double c = std::cos(r) * SCALE, s = std::sin(r) * SCALE;
            data.insert(data.end(), {ux(rng), uy(rng), double(i % 64), c, s, -s, c, 1.0});
        }
        stage->addChild(layer);
    }

    void frame(kit::Renderer& renderer) {
        // What the engine's camera does every frame.
        auto& g = layer->get_graphics();
        g.clear();
        sheet->drawTiles(g, data, false, kit::Tilesheet::TILE_TRANS_2x2 | kit::Tilesheet::TILE_ALPHA);
        renderer.renderStage(*stage);
    }
};

void run(benchmark::State& state, std::unique_ptr<kit::RenderTarget> target, const std::string& error,
         bool turned) {
    if (!target) {
        state.SkipWithError(error.c_str());
        return;
    }
    Scene scene(static_cast<int>(state.range(0)), turned);
    for (auto _ : state) {
        scene.frame(target->renderer());
        benchmark::DoNotOptimize(target->pixel(0, 0));  // waits until the frame is drawn
    }
}

void BM_Software(benchmark::State& state, bool turned) {
    std::string error;
    auto target = kit::RenderTarget::software(WIDTH, HEIGHT, &error);
    run(state, std::move(target), "no software renderer: " + error, turned);
}

void BM_OpenGL(benchmark::State& state, bool turned) {
    std::string error;
    auto target = kit::RenderTarget::window(WIDTH, HEIGHT, "opengl", &error);
    run(state, std::move(target), "no OpenGL renderer: " + error, turned);
}

}  // namespace

BENCHMARK_CAPTURE(BM_Software, plain, false)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Software, turned, true)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenGL, plain, false)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenGL, turned, true)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
