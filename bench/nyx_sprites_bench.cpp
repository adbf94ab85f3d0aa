// N animated sprites in a state, updated and drawn through one camera at zoom 2.667 onto the
// 1920 x 1080 stage (SDL's software renderer). Frame: the whole frame, rasterising included.
// EngineCpu: the engine's own work only (update plus tile records into the batches); its
// "per_sprite" counter is the time per sprite and frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>

#include "kit/BitmapData.h"
#include "kit/Renderer.h"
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

struct Scene {
    std::shared_ptr<kit::Stage> stage = std::make_shared<kit::Stage>(STAGE_WIDTH, STAGE_HEIGHT, 0);
    std::shared_ptr<nyx::NyxCamera> camera;
    std::shared_ptr<nyx::NyxState> state = std::make_shared<nyx::NyxState>();

    explicit Scene(int n) {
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

        // One sheet of 8 frames of 16 x 16, each its own colour with a light centre.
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
            // A quarter turn, a quarter tinted, a quarter mirrored: every drawing path.
            if (i % 4 == 1) s->angularVelocity = 90;
            if (i % 4 == 2) s->set_color(0xFF8040);
            if (i % 4 == 3) s->set_facing(nyx::NyxObject::LEFT);
            state->add(s);
        }
    }
    ~Scene() { nyx::NyxG::staticInit(); }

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
    Scene scene(static_cast<int>(st.range(0)));
    for (auto _ : st) {
        scene.engineFrame();
        target->renderer().renderStage(*scene.stage);
        benchmark::DoNotOptimize(target->pixel(0, 0));  // waits until the frame is drawn
    }
}

void BM_EngineCpu(benchmark::State& st) {
    const auto n = st.range(0);
    Scene scene(static_cast<int>(n));
    for (auto _ : st) {
        scene.state->update();
        scene.camera->clearDrawStack();
        scene.state->draw();
        benchmark::DoNotOptimize(scene.camera->_currentStackItem->position);
    }
    st.counters["per_sprite"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_Frame)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineCpu)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
