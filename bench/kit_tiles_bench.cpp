// Frames of N textured 32 x 32 quads scaled 2.667 times, plain, turned and opaque, drawn
// through Tilesheet.drawTiles onto a 1920 x 1080 stage, and a frame like the game's (an opaque
// 1920 x 1280 background under N 16 x 16 tiles and sprites at zoom 2.667): on SDL's software
// renderer, and on OpenGL when a display is there (run under Xvfb for that; skipped
// otherwise). Time is per frame.
// "tinted" is the engine's batching of a scene where every fourth sprite is tinted: a batch
// per change of tint mode, N / 2 drawTiles calls; "tinted_offview" is the same placed outside
// the view, so that the frame costs little more than the kit's own work. Counters: geometry
// calls per frame, and the CPU time per tile of the kit (building the commands and handing
// them to SDL, before the pixels are waited for; with the software renderer SDL fills as it
// is handed the geometry, so there it includes the fill).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "kit/Bitmap.h"
#include "kit/BitmapData.h"
#include "kit/backend/SdlRenderer.h"
#include "kit/Sprite.h"
#include "kit/Stage.h"
#include "kit/Tilesheet.h"

namespace {

constexpr int WIDTH = 1920, HEIGHT = 1080;
constexpr double SCALE = 2.667;

enum class Kind { PLAIN, TURNED, OPAQUE, GAME, TINTED, TINTED_OFFVIEW };

struct Scene {
    std::shared_ptr<kit::Stage> stage = std::make_shared<kit::Stage>(WIDTH, HEIGHT, 0);
    std::shared_ptr<kit::Sprite> layer = std::make_shared<kit::Sprite>();
    std::unique_ptr<kit::Tilesheet> sheet;
    std::vector<double> data;
    // TINTED: the records of each batch and whether it carries tints.
    std::vector<std::vector<double>> batches;
    std::vector<bool> tinted;

    Scene(int n, Kind kind) {
        if (kind == Kind::GAME) {
            game(n);
            return;
        }
        if (kind == Kind::TINTED || kind == Kind::TINTED_OFFVIEW) {
            mixed(n, kind == Kind::TINTED_OFFVIEW ? 4 * WIDTH : 0);
            return;
        }
        // A 256 x 256 picture of 64 tiles of 32 x 32, each a different colour (with a
        // half-transparent middle unless opaque).
        auto pic = std::make_shared<kit::BitmapData>(256, 256, true, 0);
        for (int t = 0; t < 64; ++t) {
            const uint32_t c = 0xFF000000u | static_cast<uint32_t>(t * 0x030507 + 0x204060);
            pic->fillRect(kit::Rectangle((t % 8) * 32, (t / 8) * 32, 32, 32), c);
            if (kind != Kind::OPAQUE)
                pic->fillRect(kit::Rectangle((t % 8) * 32 + 8, (t / 8) * 32 + 8, 16, 16), 0x80FFFFFF);
        }
        sheet = std::make_unique<kit::Tilesheet>(pic);
        const kit::Point centre(16, 16);
        for (int t = 0; t < 64; ++t) sheet->addTileRect(kit::Rectangle((t % 8) * 32, (t / 8) * 32, 32, 32), &centre);
        std::mt19937 rng(12345);
        std::uniform_real_distribution<double> ux(0, WIDTH), uy(0, HEIGHT), angle(0, 2 * M_PI);
        for (int i = 0; i < n; ++i) {
            const double r = kind == Kind::TURNED ? angle(rng) : 0;
            const double c = std::cos(r) * SCALE, s = std::sin(r) * SCALE;
            data.insert(data.end(), {ux(rng), uy(rng), double(i % 64), c, s, -s, c, 1.0});
        }
        stage->addChild(layer);
    }

    // An opaque background under a grid of opaque level tiles and a quarter as many sprites
    // with transparent edges, all 16 x 16 at zoom 2.667, as the game draws them.
    void game(int n) {
        auto back = std::make_shared<kit::BitmapData>(1920, 1280, false, 0xFF203040);
        for (int y = 0; y < 1280; y += 64) back->fillRect(kit::Rectangle(0, y, 1920, 32), 0xFF304050);
        stage->addChild(std::make_shared<kit::Bitmap>(back));
        auto pic = std::make_shared<kit::BitmapData>(128, 128, true, 0);
        for (int t = 0; t < 64; ++t) {
            const uint32_t c = 0xFF000000u | static_cast<uint32_t>(t * 0x030507 + 0x204060);
            const kit::Rectangle cell((t % 8) * 16, (t / 8) * 16, 16, 16);
            if (t < 32) {
                pic->fillRect(cell, c);  // level tiles: opaque
            } else {
                pic->fillRect(kit::Rectangle(cell.x + 3, cell.y + 1, 10, 14), c);  // sprites
            }
        }
        sheet = std::make_unique<kit::Tilesheet>(pic);
        for (int t = 0; t < 64; ++t) sheet->addTileRect(kit::Rectangle((t % 8) * 16, (t / 8) * 16, 16, 16));
        const double step = 16 * SCALE;
        const int tiles = n - n / 5, columns = static_cast<int>(WIDTH / step) + 1;
        for (int i = 0; i < tiles; ++i)
            data.insert(data.end(), {(i % columns) * step, (i / columns) * step, double(i % 32), SCALE, 0, 0, SCALE, 1.0});
        std::mt19937 rng(12345);
        std::uniform_real_distribution<double> ux(0, WIDTH), uy(0, HEIGHT);
        for (int i = tiles; i < n; ++i)
            data.insert(data.end(), {ux(rng), uy(rng), double(32 + i % 32), SCALE, 0, 0, SCALE, 1.0});
        stage->addChild(layer);
    }

    // 32 x 32 sprites with transparent edges at random places, every fourth tinted, in the
    // engine's batches.
    void mixed(int n, double shift) {
        auto pic = std::make_shared<kit::BitmapData>(256, 256, true, 0);
        for (int t = 0; t < 64; ++t) {
            const uint32_t c = 0xFF000000u | static_cast<uint32_t>(t * 0x030507 + 0x204060);
            pic->fillRect(kit::Rectangle((t % 8) * 32 + 4, (t / 8) * 32 + 2, 24, 28), c);
        }
        sheet = std::make_unique<kit::Tilesheet>(pic);
        const kit::Point centre(16, 16);
        for (int t = 0; t < 64; ++t) sheet->addTileRect(kit::Rectangle((t % 8) * 32, (t / 8) * 32, 32, 32), &centre);
        std::mt19937 rng(12345);
        std::uniform_real_distribution<double> ux(0, WIDTH), uy(0, HEIGHT);
        for (int i = 0; i < n; ++i) {
            const bool tint = i % 4 == 3;
            if (batches.empty() || tinted.back() != tint) {
                batches.emplace_back();
                tinted.push_back(tint);
            }
            auto& b = batches.back();
            b.insert(b.end(), {ux(rng) + shift, uy(rng), double(i % 64), SCALE, 0, 0, SCALE});
            if (tint) b.insert(b.end(), {1.0, 0.5, 0.25});
            b.push_back(1.0);
        }
        stage->addChild(layer);
    }

    void frame(kit::Renderer& renderer) {
        // What the engine's camera does every frame.
        auto& g = layer->get_graphics();
        g.clear();
        const int flags = kit::Tilesheet::TILE_TRANS_2x2 | kit::Tilesheet::TILE_ALPHA;
        if (batches.empty()) {
            sheet->drawTiles(g, data, false, flags);
        } else {
            for (std::size_t i = 0; i < batches.size(); ++i)
                sheet->drawTiles(g, batches[i], false, flags | (tinted[i] ? kit::Tilesheet::TILE_RGB : 0));
        }
        renderer.renderStage(*stage);
    }
};

void run(benchmark::State& state, std::unique_ptr<kit::RenderTarget> target, const std::string& error,
         Kind kind) {
    if (!target) {
        state.SkipWithError(error.c_str());
        return;
    }
    const int n = static_cast<int>(state.range(0));
    Scene scene(n, kind);
    double kitSeconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        scene.frame(target->renderer());
        kitSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(target->pixel(0, 0));  // waits until the frame is drawn
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["calls"] = target->renderer().lastGeometryCalls();
    if (frames > 0) state.counters["kit_ns_per_tile"] = kitSeconds / frames / n * 1e9;
}

void BM_Software(benchmark::State& state, Kind kind) {
    std::string error;
    auto target = kit::RenderTarget::software(WIDTH, HEIGHT, &error);
    run(state, std::move(target), "no software renderer: " + error, kind);
}

void BM_OpenGL(benchmark::State& state, Kind kind) {
    std::string error;
    auto target = kit::RenderTarget::window(WIDTH, HEIGHT, "opengl", &error);
    run(state, std::move(target), "no OpenGL renderer: " + error, kind);
}

}  // namespace

BENCHMARK_CAPTURE(BM_Software, plain, Kind::PLAIN)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Software, turned, Kind::TURNED)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Software, opaque, Kind::OPAQUE)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Software, game, Kind::GAME)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Software, tinted, Kind::TINTED)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Software, tinted_offview, Kind::TINTED_OFFVIEW)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenGL, plain, Kind::PLAIN)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenGL, turned, Kind::TURNED)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenGL, opaque, Kind::OPAQUE)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenGL, game, Kind::GAME)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenGL, tinted, Kind::TINTED)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenGL, tinted_offview, Kind::TINTED_OFFVIEW)->Arg(20000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
