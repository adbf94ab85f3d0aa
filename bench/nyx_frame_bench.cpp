// The reference framework's sprite workload through the whole engine, in a real window:
// N sprites of a SIZE x SIZE picture (pixels with (x + y) % 4 == 0 transparent, the others
// 0xFFCC8844, no smoothing), placed from one seeded draw at x in 0..1800, y in 0..1000 on the
// 1920 x 1080 window and scaled SCALE times by the camera's zoom. Each frame is what the
// game's frames are: the kit's loop pass (events, enter-frame, the engine's step and draw,
// the stage rendered and presented). Warm frames only: the first WARMUP are not counted.
//
//   nyx_frame_bench [N [SIZE [SCALE [DRIVER]]]]     DRIVER: opengl (default) or software
//   env FRAMES (60), WARMUP (5)
// Prints one line: "nyxtimed n=… size=… driver=… median=… min=… max=… mean=…" (ms per frame).
// Needs a display (run under Xvfb). A measurement, never a test.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <SDL2/SDL_hints.h>
#include <SDL2/SDL_render.h>

#include "kit/BitmapData.h"
#include "kit/Lib.h"
#include "kit/Resources.h"
#include "kit/Sprite.h"
#include "nyx/NyxClasses.h"
#include "nyx/NyxG.h"
#include "nyx/NyxGame.h"
#include "nyx/NyxSprite.h"
#include "nyx/NyxState.h"
#include "nyx/util/NyxReflect.h"

namespace {

struct Workload {
    int n = 1000;
    int size = 32;
    double scale = 2.667;
};
Workload workload;

int envInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

class SpriteState : public nyx::NyxState {
public:
    static void registerClass() {
        nyx::util::NyxReflect::define<SpriteState, nyx::NyxState>("bench.SpriteState").factory<>().done();
    }

    void create() override {
        nyx::NyxState::create();
        const int side = workload.size;
        auto picture = std::make_shared<kit::BitmapData>(side, side, true, 0);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) picture->setPixel32(x, y, (x + y) % 4 == 0 ? 0u : 0xFFCC8844u);
        std::mt19937 rng(1);
        std::uniform_int_distribution<int> ux(0, 1800), uy(0, 1000);
        for (int i = 0; i < workload.n; ++i) {
            // Window pixels to world units: the camera's zoom scales them back.
            auto s = std::make_shared<nyx::NyxSprite>(ux(rng) / workload.scale, uy(rng) / workload.scale);
            s->loadGraphic(picture, false, false, side, side, false, std::string("bench-picture"));
            add(s);
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) workload.n = std::max(0, std::atoi(argv[1]));
    if (argc > 2) workload.size = std::max(1, std::atoi(argv[2]));
    if (argc > 3) workload.scale = std::atof(argv[3]) > 0 ? std::atof(argv[3]) : 1;
    const std::string driver = argc > 4 ? argv[4] : "opengl";
    const int frames = std::max(1, envInt("FRAMES", 60));
    const int warmup = std::max(0, envInt("WARMUP", 5));

    nyxRegisterEmbeddedResources();
    nyx::registerEngineClasses();
    SpriteState::registerClass();
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver.c_str());

    // The loop's clock advances one frame per pass, so every pass steps and draws once.
    int now = 0;
    kit::Lib::setTimerSource([&now] { return now; });
    try {
        kit::Lib::create(
            [] {
                const int width = static_cast<int>(std::ceil(1920 / workload.scale));
                const int height = static_cast<int>(std::ceil(1080 / workload.scale));
                auto game = nyx::NyxGame::make(width, height, nyx::util::NyxReflect::classOf<SpriteState>(),
                                               workload.scale, 60, 60, true, false);
                kit::Lib::current()->addChild(game);
                // The window may lack focus under a bare X server; the frames must still run.
                nyx::NyxG::autoPause = false;
            },
            1920, 1080, 60, 0, kit::Lib::HARDWARE, "nyx frame bench");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "nyx_frame_bench: %s\n", e.what());
        return 1;
    }
    SDL_RendererInfo info{};
    if (kit::Lib::renderer()) SDL_GetRendererInfo(kit::Lib::renderer(), &info);

    std::vector<double> times;
    for (int f = 0; f < frames + warmup; ++f) {
        now += 17;
        const auto t0 = std::chrono::steady_clock::now();
        const bool drawn = kit::Lib::runFrame();
        const auto t1 = std::chrono::steady_clock::now();
        if (!drawn) {
            std::fprintf(stderr, "nyx_frame_bench: frame %d was not drawn\n", f);
            return 1;
        }
        if (f >= warmup) times.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    double sum = 0;
    for (double t : times) sum += t;
    std::sort(times.begin(), times.end());
    std::printf("nyxtimed n=%d size=%d scale=%g driver=%s median=%.2f min=%.2f max=%.2f mean=%.2f\n", workload.n,
                workload.size, workload.scale, info.name ? info.name : "?", times[times.size() / 2], times.front(),
                times.back(), sum / times.size());
    std::fflush(stdout);
    kit::Lib::shutdown();
    return 0;
}
