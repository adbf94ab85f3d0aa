// A match of Wrenfield on the kit's offscreen window, headless: the two players, the crowd of
// 50 and the gibs, stepped on an injected clock. Time is CPU time per 17-ms frame: one engine
// step and one engine draw (the cameras' tile batches), without rasterising the stage; the
// second benchmark rasterises it too, at 720 x 405 on SDL's software renderer.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>

#include "app/Launchwright.h"
#include "game/Entity.h"
#include "game/Particle.h"
#include "game/PlayState.h"
#include "game/Player.h"
#include "game/Reg.h"
#include "kit/Event.h"
#include "kit/Input.h"
#include "kit/Lib.h"
#include "kit/Resources.h"
#include "kit/SharedObject.h"
#include "kit/SoundMixer.h"
#include "kit/Sprite.h"
#include "kit/Stage.h"
#include "kit/Timer.h"
#include "nyx/NyxG.h"
#include "nyx/NyxGame.h"
#include "nyx/util/NyxReflect.h"
#include "utils/GameRandom.h"

namespace {

int now = 1000;

class Match {
public:
    std::shared_ptr<nyx::NyxGame> game;

    Match() {
        kit::SharedObject::setStorageRoot(std::filesystem::temp_directory_path().string());
        kit::Lib::setTimerSource([] { return now; });
        kit::Lib::create(nullptr, 720, 405, 60, 0, 0, "bench");
        nyx::NyxG::staticInit();
        game::Reg::gameWidth = 720;
        game::Reg::gameHeight = 405;
        game::Reg::zoom = 1;
        utils::GameRandom::seed(7);
        game = nyx::NyxGame::make(720, 405, nyx::util::NyxReflect::classOf<game::PlayState>(), 1, 60, 60, true,
                                  false);
        kit::Lib::current()->addChild(game);
    }
    ~Match() {
        kit::Lib::current()->removeChild(game);
        game = nullptr;
        nyx::NyxG::staticInit();
        kit::Lib::shutdown();
        kit::Lib::resetTimerSource();
    }

    std::shared_ptr<game::PlayState> play() const {
        return std::dynamic_pointer_cast<game::PlayState>(nyx::NyxG::get_state());
    }
    // A decided match starts afresh at the next step.
    void keepPlaying() {
        auto state = play();
        if (state && state->player1->alive && state->player2->alive) return;
        nyx::NyxG::switchState(std::make_shared<game::PlayState>());
    }
    void frame(bool raster) {
        now += 17;
        if (raster) {
            kit::Lib::runFrame();
            return;
        }
        kit::Lib::input()->pumpEvents();
        kit::SoundMixer::dispatchCompleted();
        kit::Timer::dispatchDue();
        kit::Event enterFrame(kit::Event::ENTER_FRAME);
        kit::Lib::stage()->dispatchEvent(enterFrame);
    }
    int32_t livingParticles() const {
        auto state = play();
        return state ? state->particles->countLiving() : 0;
    }
};

void run(benchmark::State& st, bool raster) {
    Match match;
    // Past the crowd's first 600 peaceful steps, so the fighting and the gibs are on.
    for (int i = 0; i < 700; ++i) {
        match.frame(false);
        match.keepPlaying();
    }
    int64_t particles = 0;
    for (auto _ : st) {
        match.frame(raster);
        st.PauseTiming();
        match.keepPlaying();
        particles += match.livingParticles();
        st.ResumeTiming();
    }
    st.counters["figures"] = game::Reg::npcCount + 2;
    st.counters["particles"] = st.iterations() ? static_cast<double>(particles) / st.iterations() : 0;
}

void BM_MatchStepAndDraw(benchmark::State& st) { run(st, false); }
void BM_MatchFrameRasterised(benchmark::State& st) { run(st, true); }

BENCHMARK(BM_MatchStepAndDraw)->Unit(benchmark::kMicrosecond)->Iterations(2000);
BENCHMARK(BM_MatchFrameRasterised)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The game's pictures and sounds sit beside the executable.
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec && exe.has_parent_path()) std::filesystem::current_path(exe.parent_path(), ec);
    nyxRegisterEmbeddedResources();
    app::Launchwright::registerClasses();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
