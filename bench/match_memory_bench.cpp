// Resident memory over three whole matches of Wrenfield, back to back: the game as the program
// starts it (start-up chain, title screen, 1920 x 1080 window drawn by SDL's software renderer,
// as under Xvfb), the full crowd, random keys for both players, and at the end of each match
// player 2 carried to player 1 and hitting until one is out; then SPACE back to the title.
// VmRSS and VmHWM are read at the title, through each match and after each return.
//
// Headless by default (SDL_VIDEODRIVER=offscreen picks the software renderer too); run under
// Xvfb with SDL_VIDEODRIVER=x11 for the real window. MATCH_FRAMES sets the random-input frames
// of a match (default 3600: one minute of play), MATCHES their number (default 3); SMAPS=1
// lists the largest mappings at the end, EXIT_AT_TITLE=1 ends the process there at once (so a
// heap profiler lists what the title still holds as not freed), EXIT_IN_MATCH=N likewise after
// the random play of match N.
#include <SDL2/SDL_render.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "app/Launchwright.h"
#include "game/MenuState.h"
#include "game/PlayState.h"
#include "game/Player.h"
#include "kit/InputInjector.h"
#include "kit/Lib.h"
#include "kit/Memory.h"
#include "kit/Resources.h"
#include "kit/SharedObject.h"
#include "kit/Stage.h"
#include "nyx/NyxG.h"
#include "nyx/system/frontEnds/BitmapFrontEnd.h"
#include "nyx/system/debug/LogStyle.h"
#include "utils/GameRandom.h"

namespace {

int now = 1000;

struct Memory {
    double rssMb = 0, hwmMb = 0;
};

Memory readMemory() {
    Memory m;
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        const double kb = std::atof(line.c_str() + std::min<std::size_t>(line.size(), 6));
        if (line.rfind("VmRSS:", 0) == 0) m.rssMb = kb / 1024.0;
        if (line.rfind("VmHWM:", 0) == 0) m.hwmMb = kb / 1024.0;
    }
    return m;
}

class Session {
public:
    std::map<std::string, bool> held;
    uint64_t x = 88172645463325252ULL;  // the input's own generator: the game's stays its own

    void frame() {
        now += 17;
        kit::Lib::runFrame();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    void hold(const std::string& name, bool down) {
        if (held[name] == down) return;
        held[name] = down;
        kit::InputInjector::key(down, name);
    }
    void releaseAll() {
        for (auto& [name, down] : held)
            if (down) hold(name, false);
    }
    void tap(const std::string& name) {
        hold(name, true);
        frame();
        hold(name, false);
    }
    uint64_t next() {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        return x;
    }
    static std::shared_ptr<game::PlayState> play() {
        return std::dynamic_pointer_cast<game::PlayState>(nyx::NyxG::get_state());
    }
    static bool onTitle() { return std::dynamic_pointer_cast<game::MenuState>(nyx::NyxG::get_state()) != nullptr; }

    bool startMatch() {
        tap("Space");
        for (int i = 0; i < 120 && !play(); ++i) frame();
        return play() != nullptr;
    }
    // Random keys for both players; the highest resident size seen.
    double randomPlay(int count) {
        static const char* keys[] = {"A", "D", "W", "S", "Q", "E", "J", "L", "I", "K", "U", "O"};
        double top = 0;
        for (int i = 0; i < count; ++i) {
            auto state = play();
            if (!state || !state->player1->alive || !state->player2->alive) break;
            for (const char* k : keys)
                if (next() % 10 == 0) hold(k, !held[k]);
            frame();
            if (i % 300 == 0) top = std::max(top, readMemory().rssMb);
        }
        releaseAll();
        return std::max(top, readMemory().rssMb);
    }
    // Player 2 walks to player 1 and hits until one is out; then the winner's shower.
    double finishMatch() {
        double top = 0;
        hold("K", true);
        for (int i = 0; i < 20000; ++i) {
            auto state = play();
            if (!state) break;
            auto p1 = state->player1, p2 = state->player2;
            if (!p1->alive || !p2->alive) break;
            if (p2->getRow(p2->y) != p2->getRow(p1->y)) p2->reset(p1->x, p1->y);
            const double dx = (p1->x + p1->get_width() / 2) - (p2->x + p2->get_width() / 2);
            hold("L", dx > 4);
            hold("J", dx < -4);
            frame();
            if (i % 300 == 0) top = std::max(top, readMemory().rssMb);
        }
        releaseAll();
        frames(200);
        return std::max(top, readMemory().rssMb);
    }
    bool returnToTitle() {
        tap("Space");
        frames(2);
        return onTitle();
    }
};

// The largest mappings by resident size.
void printMappings() {
    std::ifstream smaps("/proc/self/smaps");
    std::string line, name;
    std::vector<std::pair<long, std::string>> maps;
    while (std::getline(smaps, line)) {
        if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) && line.find('-') < 16 &&
            line.find(' ') > line.find('-')) {
            name = line;
        } else if (line.rfind("Rss:", 0) == 0) {
            maps.emplace_back(std::atol(line.c_str() + 4), name);
        }
    }
    std::sort(maps.begin(), maps.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (std::size_t i = 0; i < maps.size() && i < 12; ++i)
        std::printf("%8ld kB  %s\n", maps[i].first, maps[i].second.c_str());
}

// What the renderer held derived from pictures (d), and how often a recoloured copy was found
// or made since `since` was read.
void printDerived(const char* when, const kit::Memory::DerivedGraphics& d, const kit::Memory::DerivedGraphics& since) {
    const uint64_t found = d.recolouredFound - since.recolouredFound, made = d.recolouredMade - since.recolouredMade;
    std::printf("  %-12s pictures with textures or maps %zu (textures %.2f M pixels, maps %.1f MB), recoloured "
                "copies %zu (%.2f M pixels), found %llu, made %llu (%.1f %% found)\n",
                when, d.textures, static_cast<double>(d.texturePixels) / (1 << 20),
                static_cast<double>(d.opaqueMapBytes) / (1 << 20), d.recoloured, static_cast<double>(d.recolouredPixels) / (1 << 20),
                static_cast<unsigned long long>(found), static_cast<unsigned long long>(made),
                found + made ? 100.0 * static_cast<double>(found) / static_cast<double>(found + made) : 0.0);
}

std::size_t cachedGraphics() { return nyx::NyxG::bitmap ? nyx::NyxG::bitmap->_cache.size() : 0; }

void BM_ThreeMatchesMemory(benchmark::State& st) {
    const char* envFrames = std::getenv("MATCH_FRAMES");
    const int matchFrames = envFrames ? std::max(0, std::atoi(envFrames)) : 3600;
    const char* envMatches = std::getenv("MATCHES");
    const int matches = envMatches ? std::max(0, std::atoi(envMatches)) : 3;
    for (auto _ : st) {
        Session s;
        s.frames(300);
        const Memory title = readMemory();
        st.counters["title_rss_MB"] = title.rssMb;
        st.counters["title_graphics"] = static_cast<double>(cachedGraphics());
        std::printf("%-14s VmRSS %7.1f MB  VmHWM %7.1f MB  graphics %zu\n", "title", title.rssMb, title.hwmMb,
                    cachedGraphics());
        printDerived("title", kit::Memory::derivedGraphics(), kit::Memory::DerivedGraphics());
        for (int m = 1; m <= matches; ++m) {
            const kit::Memory::DerivedGraphics beforeMatch = kit::Memory::derivedGraphics();
            if (!s.startMatch()) {
                st.SkipWithError("the match did not start");
                return;
            }
            const double played = s.randomPlay(matchFrames);
            if (const char* at = std::getenv("EXIT_IN_MATCH"); at && std::atoi(at) == m) {
                if (std::getenv("SMAPS")) printMappings();
                std::fflush(stdout);
                std::_Exit(0);
            }
            const double finished = s.finishMatch();
            const Memory inMatch = readMemory();
            const std::size_t matchGraphics = cachedGraphics();
            const kit::Memory::DerivedGraphics endOfMatch = kit::Memory::derivedGraphics();
            if (!s.returnToTitle()) {
                st.SkipWithError("no return to the title");
                return;
            }
            s.frames(300);
            const Memory after = readMemory();
            const std::string n = std::to_string(m);
            st.counters["match" + n + "_rss_MB"] = std::max(played, finished);
            st.counters["match" + n + "_hwm_MB"] = inMatch.hwmMb;
            st.counters["title" + n + "_rss_MB"] = after.rssMb;
            st.counters["title" + n + "_graphics"] = static_cast<double>(cachedGraphics());
            std::printf("match %d        VmRSS %7.1f MB  VmHWM %7.1f MB  graphics %zu\n", m, std::max(played, finished),
                        inMatch.hwmMb, matchGraphics);
            printDerived("match end", endOfMatch, beforeMatch);
            std::printf("title after %d  VmRSS %7.1f MB  VmHWM %7.1f MB  graphics %zu\n", m, after.rssMb, after.hwmMb,
                        cachedGraphics());
            printDerived("title", kit::Memory::derivedGraphics(), endOfMatch);
            std::fflush(stdout);
        }
        if (std::getenv("SMAPS")) printMappings();
        std::fflush(stdout);
        // Ends the process on the spot, so a heap profiler lists what the title still holds.
        if (std::getenv("EXIT_AT_TITLE")) std::_Exit(0);
    }
}

BENCHMARK(BM_ThreeMatchesMemory)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    kit::SharedObject::setStorageRoot(std::filesystem::temp_directory_path().string());
    nyxRegisterEmbeddedResources();
    app::Launchwright::registerClasses();
    nyx::system::debug::LogStyle::staticInit();
    benchmark::Initialize(&argc, argv);
    // The game's start-up, on an injected clock. The headless drivers have one small display,
    // so there the window is kept at the size the game gets full screen under Xvfb.
    kit::Lib::setTimerSource([] { return now; });
    utils::GameRandom::seed(20261215);
    kit::Lib::setPackage("Corvalith", "Wrenfield", app::Launchwright::PACKAGE, "0.0.1");
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const bool headless = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    // Full screen on the offscreen driver would shrink the window to its 1024 x 768 display.
    const auto ready = [headless] {
        if (headless) kit::Lib::stage()->onDisplayStateChange = [](const std::string&) {};
        app::Launchwright::onWindowReady();
    };
    kit::Lib::create(ready, 1920, 1080, 60.0, 0,
                     (headless ? 0 : kit::Lib::FULLSCREEN) | kit::Lib::RESIZABLE | kit::Lib::HARDWARE |
                         kit::Lib::VSYNC | kit::Lib::ALLOW_SHADERS,
                     "Wrenfield");
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(kit::Lib::renderer(), &info) == 0) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(kit::Lib::renderer(), &w, &h);
        std::printf("renderer %s, %d x %d\n", info.name, w, h);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    kit::Lib::shutdown();
    return 0;
}
