// N sprites in a state, updated and drawn through one camera at zoom 2.667 onto the
// 1920 x 1080 stage (SDL's software renderer).
// Frame: the whole frame, rasterising included.
// EngineCpu: the engine's own work only (update plus tile records into the batches), warm
//   frames only; "per_sprite" is the mean time per sprite and frame, "median_per_sprite" the
//   median frame's.
// EngineCpuStill: the same with sprites that neither move nor animate.
// Setup: making N sprites of 8 x 8 and adding them to the state.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "kit/BitmapData.h"
#include "kit/backend/SdlRenderer.h"
#include "kit/Sprite.h"
#include "kit/Stage.h"
#include "nyx/NyxCamera.h"
#include "nyx/NyxG.h"
#include "nyx/NyxSprite.h"
#include "nyx/NyxState.h"
#include "nyx/animation/NyxAnimationController.h"
#include "nyx/system/frontEnds/CameraFrontEnd.h"
#include "nyx/system/layer/DrawStackItem.h"
#include "nyx/util/NyxPoint.h"

namespace {

constexpr int STAGE_WIDTH = 1920, STAGE_HEIGHT = 1080;
constexpr double ZOOM = 2.667;
constexpr int WARM_FRAMES = 5;
const int GAME_WIDTH = static_cast<int>(std::ceil(STAGE_WIDTH / ZOOM));
const int GAME_HEIGHT = static_cast<int>(std::ceil(STAGE_HEIGHT / ZOOM));

// Moves and wraps around the view, so every frame shows the same number of sprites.
class Mover : public nyx::NyxSprite {
public:
    using NyxSprite::NyxSprite;
    void update() override {
        NyxSprite::update();
        if (x < -16) set_x(x + GAME_WIDTH + 16);
        if (x > GAME_WIDTH) set_x(x - GAME_WIDTH - 16);
        if (y < -16) set_y(y + GAME_HEIGHT + 16);
        if (y > GAME_HEIGHT) set_y(y - GAME_HEIGHT - 16);
    }
};

enum class Kind { ANIMATED, STILL };

struct Scene {
    std::shared_ptr<kit::Stage> stage = std::make_shared<kit::Stage>(STAGE_WIDTH, STAGE_HEIGHT, 0);
    std::shared_ptr<nyx::NyxCamera> camera;
    std::shared_ptr<nyx::NyxState> state = std::make_shared<nyx::NyxState>();

    Scene(int n, Kind kind) {
        nyx::NyxG::staticInit();
        nyx::NyxG::width = GAME_WIDTH;
        nyx::NyxG::height = GAME_HEIGHT;
        nyx::NyxG::elapsed = 0.016;
        nyx::NyxCamera::defaultZoom = ZOOM;
        camera = std::make_shared<nyx::NyxCamera>(0, 0, GAME_WIDTH, GAME_HEIGHT, ZOOM);
        nyx::NyxG::camera = camera;
        nyx::NyxG::cameras->list->clear();
        nyx::NyxG::cameras->list->push_back(camera);
        stage->addChild(camera->flashSprite);
        if (kind == Kind::ANIMATED) {
            addAnimated(n);
        } else {
            addStill(n);
        }
    }
    ~Scene() { nyx::NyxG::staticInit(); }

    // Sprites of 16 x 16 with an 8-frame animation, moving; a quarter turning, a quarter tinted,
    // a quarter mirrored: every drawing path.
    void addAnimated(int n) {
        auto sheet = std::make_shared<kit::BitmapData>(128, 16, true, 0);
        for (int f = 0; f < 8; ++f) {
            sheet->fillRect(kit::Rectangle(f * 16, 0, 16, 16), 0xFF000000u | (0x203040u * (f + 1)));
            sheet->fillRect(kit::Rectangle(f * 16 + 4, 4, 8, 8), 0xC0FFFFFFu);
        }
        std::mt19937 rng(12345);
        std::uniform_real_distribution<double> ux(0, GAME_WIDTH), uy(0, GAME_HEIGHT), speed(-60, 60);
        for (int i = 0; i < n; ++i) {
            auto s = std::make_shared<Mover>(ux(rng), uy(rng));
            s->loadGraphic(sheet, true, true, 16, 16, false, std::string("bench-sheet"));
            s->velocity->set(speed(rng), speed(rng));
            s->animation->add("spin", {0, 1, 2, 3, 4, 5, 6, 7}, 12);
            s->animation->play("spin", true, i % 8);
            if (i % 4 == 1) s->angularVelocity = 90;
            if (i % 4 == 2) s->set_color(0xFF8040);
            if (i % 4 == 3) s->set_facing(nyx::NyxObject::LEFT);
            state->add(s);
        }
    }

    // Plain sprites of 8 x 8 at scale 1, all of one picture, standing still.
    void addStill(int n) {
        std::mt19937 rng(54321);
        std::uniform_real_distribution<double> ux(0, GAME_WIDTH - 8), uy(0, GAME_HEIGHT - 8);
        for (int i = 0; i < n; ++i) {
            auto s = std::make_shared<nyx::NyxSprite>(ux(rng), uy(rng));
            s->makeGraphic(8, 8, static_cast<int32_t>(0xFFC08040u), false, std::string("bench-block"));
            state->add(s);
        }
    }

    // The engine's part of a frame: update, then tile records into fresh batches.
    void engineCpu() {
        state->update();
        camera->clearDrawStack();
        state->draw();
        benchmark::DoNotOptimize(camera->_currentStackItem->position);
    }

    // What the frame loop does around the state: lock, update, draw, render.
    void engineFrame() {
        state->update();
        nyx::NyxG::cameras->lock();
        state->draw();
        nyx::NyxG::cameras->render();
    }
};

void BM_Frame(benchmark::State& st) {
    std::string error;
    auto target = kit::RenderTarget::software(STAGE_WIDTH, STAGE_HEIGHT, &error);
    if (!target) {
        st.SkipWithError(("no software renderer: " + error).c_str());
        return;
    }
    Scene scene(static_cast<int>(st.range(0)), Kind::ANIMATED);
    for (int i = 0; i < WARM_FRAMES; ++i) {
        scene.engineFrame();
        target->renderer().renderStage(*scene.stage);
    }
    for (auto _ : st) {
        scene.engineFrame();
        target->renderer().renderStage(*scene.stage);
        benchmark::DoNotOptimize(target->pixel(0, 0));  // waits until the frame is drawn
    }
}

// Each iteration is one frame; the frames' own times give the median.
void engineCpu(benchmark::State& st, Kind kind) {
    const auto n = st.range(0);
    Scene scene(static_cast<int>(n), kind);
    for (int i = 0; i < WARM_FRAMES; ++i) scene.engineCpu();
    std::vector<double> frameNs;
    for (auto _ : st) {
        const auto start = std::chrono::steady_clock::now();
        scene.engineCpu();
        frameNs.push_back(std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count());
    }
    st.counters["per_sprite"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
    if (!frameNs.empty()) {
        const auto mid = frameNs.begin() + static_cast<std::ptrdiff_t>(frameNs.size() / 2);
        std::nth_element(frameNs.begin(), mid, frameNs.end());
        st.counters["median_per_sprite_ns"] = *mid / static_cast<double>(n);
    }
}

void BM_EngineCpu(benchmark::State& st) { engineCpu(st, Kind::ANIMATED); }
void BM_EngineCpuStill(benchmark::State& st) { engineCpu(st, Kind::STILL); }

void BM_Setup(benchmark::State& st) {
    const auto n = static_cast<int>(st.range(0));
    for (auto _ : st) {
        auto scene = std::make_unique<Scene>(n, Kind::STILL);
        benchmark::DoNotOptimize(scene->state->length);
        st.PauseTiming();
        scene.reset();
        st.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_Frame)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineCpu)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineCpuStill)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Setup)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
