/*
 * Checks the volume tray that appears when the volume changes: its ten bars, how many are opaque
 * for the volume, its beep, the one-second hold before it rises out of view, and the save of
 * volume and mute once hidden. SetUp starts the game and replaces NyxG::sound with a
 * CountingSound, so beeps are counted rather than played. It also replaces NyxG::save with a
 * RecordingSave bound to "nyxtray", so every flush result is kept. TearDown erases that slot if it
 * is still bound. Most tests advance the tray directly with update(16), one 16 ms frame at a time.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "kit/KeyboardEvent.h"
#include "kit/ScratchDir.h"
#include "kit/SharedObject.h"
#include "kit/Value.h"
#include "nyx/input/keyboard/NyxKeyboard.h"
#include "nyx/NyxCamera.h"
#include "nyx/system/GameHarness.h"
#include "nyx/system/frontEnds/SoundFrontEnd.h"
#include "nyx/system/ui/NyxSoundTray.h"
#include "nyx/util/NyxSave.h"

using nyx::NyxG;
using nyx::system::ui::NyxSoundTray;

namespace {

// Counts the sounds asked for instead of making them.
class CountingSound : public nyx::system::frontEnds::SoundFrontEnd {
public:
    int loads = 0;
    std::shared_ptr<nyx::system::NyxSound> load(const nyx::system::EmbeddedSound&, double, bool, bool, bool,
                                                const std::optional<std::string>&,
                                                std::function<void()>) override {
        // Returns no sound, so nothing plays; only the request is counted.
        ++loads;
        return nullptr;
    }
};

// Records every flush and its result.
class RecordingSave : public nyx::util::NyxSave {
public:
    std::vector<bool> flushes;
    bool flush(int MinFileSize, std::function<void(bool)> OnComplete) override {
        // Runs the real flush and keeps its result, so failed saves show up as false.
        flushes.push_back(nyx::util::NyxSave::flush(MinFileSize, std::move(OnComplete)));
        return flushes.back();
    }
};

class NyxSoundTrayTest : public nyxtest::GameHarness {
protected:
    std::shared_ptr<CountingSound> sound;
    std::shared_ptr<RecordingSave> save;

    void SetUp() override {
        GameHarness::SetUp();
        start();
        sound = std::make_shared<CountingSound>();
        NyxG::sound = sound;
        save = std::make_shared<RecordingSave>();
        // A bound slot is what lets a save succeed.
        ASSERT_TRUE(save->bind("nyxtray"));
        NyxG::save = save;
    }
    void TearDown() override {
        GameHarness::TearDown();
        // Erases whatever slot the member holds by then, which the failing-save test swaps in.
        if (save->checkBinding()) save->erase();
    }
    NyxSoundTray& tray() { return *game->soundTray; }
    // Shows the tray and lets it hide (and save) on the game's frames.
    void showAndHide() {
        tray().show(true);
        // The 200-frame cap makes a tray that never hides fail the assertion instead of looping
        // forever.
        for (int i = 0; i < 200 && tray().active; i++) tray().update(16);
        ASSERT_FALSE(tray().active);
    }
    // The ten bars lie above the panel and the caption.
    std::vector<double> barAlphas() {
        std::vector<double> out;
        for (int i = 2; i < tray().get_numChildren(); i++) out.push_back(tray().getChildAt(i)->get_alpha());
        return out;
    }
};

TEST_F(NyxSoundTrayTest, StartsHiddenAboveTheScreenWithTenGrowingBars) {
    ASSERT_TRUE(game->soundTray);
    EXPECT_FALSE(tray().get_visible());
    EXPECT_FALSE(tray().active);
    EXPECT_GT(tray().get_height(), 0);
    // Hidden means placed exactly its own height above the top.
    EXPECT_DOUBLE_EQ(tray().get_y(), -tray().get_height());
    ASSERT_EQ(tray().get_numChildren(), 12);
    for (int i = 1; i <= 10; i++) {
        SCOPED_TRACE(i);
        // Bar i is child i + 1; for example, bar 10 is 4 wide and 10 tall at x = 10 + 6 × 9 = 64,
        // and every bar's bottom is at y = 15.
        auto bar = tray().getChildAt(i + 1);
        EXPECT_DOUBLE_EQ(bar->get_x(), 10 + 6 * (i - 1));
        EXPECT_DOUBLE_EQ(bar->get_y() + bar->get_height(), 15);
        EXPECT_DOUBLE_EQ(bar->get_width(), 4);
        EXPECT_DOUBLE_EQ(bar->get_height(), i);
    }
}

TEST_F(NyxSoundTrayTest, OpaqueBarsCountTheVolumeInTenths) {
    struct Case {
        double volume;
        bool muted;
        int opaque;
    };
    // The volume is rounded to the nearest tenth: 0.44 gives 4 bars, 0.45 gives 5 and 0.04 none;
    // when muted, neither volume shows any.
    for (const Case c : {Case{1, false, 10}, Case{0.5, false, 5}, Case{0.44, false, 4}, Case{0.04, false, 0},
                         Case{0.45, false, 5}, Case{1, true, 0}, Case{0.5, true, 0}}) {
        SCOPED_TRACE(c.volume);
        sound->volume = c.volume;
        sound->muted = c.muted;
        // show(true) puts the tray at y = 0 and makes it active without a beep.
        tray().show(true);
        const auto alphas = barAlphas();
        ASSERT_EQ(alphas.size(), 10u);
        // Opaque bars have alpha 1, the others 0.5.
        for (int k = 0; k < 10; k++) EXPECT_DOUBLE_EQ(alphas[k], k < c.opaque ? 1 : 0.5) << k;
        EXPECT_TRUE(tray().get_visible());
        EXPECT_TRUE(tray().active);
        EXPECT_DOUBLE_EQ(tray().get_y(), 0);
    }
}

TEST_F(NyxSoundTrayTest, BeepsOncePerShowUnlessSilent) {
    // show(true) stays silent, while each plain show() asks the sound front end for one sound.
    tray().show(true);
    EXPECT_EQ(sound->loads, 0);
    tray().show();
    tray().show();
    EXPECT_EQ(sound->loads, 2);
}

TEST_F(NyxSoundTrayTest, WaitsASecondThenRisesAndSavesOnce) {
    sound->volume = 0.3;
    sound->muted = true;
    // Muted at volume 0.3, to check that both values are saved as they stand.
    tray().show(true);
    const double height = tray().get_height();
    int frames = 0;
    while (tray().get_y() == 0 && frames < 1000) {
        tray().update(16);
        ++frames;
    }
    // 63 frames of 16 ms use up the second; the 64th is the first to move.
    EXPECT_EQ(frames, 64);
    // The first move rises 12.96 from 0.
    EXPECT_NEAR(tray().get_y(), -12.96, 1e-9);
    int rising = 1;
    // Each later frame rises another 12.96 and nothing is saved while the tray is active; rising
    // starts at 1 because the first move was already made.
    while (tray().active && rising < 1000) {
        EXPECT_TRUE(save->flushes.empty());
        const double before = tray().get_y();
        tray().update(16);
        if (tray().active) {
            EXPECT_NEAR(before - tray().get_y(), 12.96, 1e-9);
        }
        ++rising;
    }
    // The rise takes ceil(height / 12.96) frames; the small epsilon keeps an exact multiple from
    // counting one frame extra.
    EXPECT_EQ(rising, static_cast<int>(std::ceil(height / 12.96 - 1e-9)));
    EXPECT_LE(tray().get_y(), -height);
    EXPECT_FALSE(tray().get_visible());
    // Exactly one flush, and it succeeded, with volume stored as a number and mute as a bool.
    EXPECT_EQ(save->flushes, std::vector<bool>{true});
    EXPECT_DOUBLE_EQ(save->data->get("volume")->asNumber(), 0.3);
    EXPECT_TRUE(save->data->get("mute")->isBool());
    EXPECT_TRUE(save->data->get("mute")->asBool());
    // Hidden, further updates neither move it nor save again.
    tray().update(16);
    EXPECT_EQ(save->flushes.size(), 1u);
}

TEST_F(NyxSoundTrayTest, ShowWhileRisingStartsAFreshSecondAtTheTop) {
    tray().show(true);
    // After 66 frames the tray has started rising but is still active.
    for (int i = 0; i < 66; i++) tray().update(16);
    ASSERT_LT(tray().get_y(), 0);
    ASSERT_TRUE(tray().active);
    // Showing again snaps it back to y = 0 and restarts the hold: 63 frames stay put and the 64th
    // moves.
    tray().show(true);
    EXPECT_DOUBLE_EQ(tray().get_y(), 0);
    for (int i = 0; i < 63; i++) tray().update(16);
    EXPECT_DOUBLE_EQ(tray().get_y(), 0);
    tray().update(16);
    EXPECT_LT(tray().get_y(), 0);
}

TEST_F(NyxSoundTrayTest, UnboundSlotSavesNothing) {
    // destroy unbinds the slot; the tray still flushes once, the flush returns false and data
    // stays null.
    save->destroy();
    tray().show(true);
    for (int i = 0; i < 200 && tray().active; i++) tray().update(16);
    EXPECT_FALSE(tray().active);
    EXPECT_EQ(save->flushes, std::vector<bool>{false});
    EXPECT_EQ(save->data, nullptr);
}

TEST_F(NyxSoundTrayTest, GameFrameDrivesTheTrayOnlyWhileActive) {
    tray().show(true);
    // frame(16) runs a whole game frame; the game drives the tray only while it is active, so no
    // further flush follows once it is hidden.
    for (int i = 0; i < 200 && tray().active; i++) frame(16);
    EXPECT_FALSE(tray().active);
    EXPECT_EQ(save->flushes.size(), 1u);
    for (int i = 0; i < 5; i++) frame(16);
    EXPECT_EQ(save->flushes.size(), 1u);
}

TEST_F(NyxSoundTrayTest, CentredOnTheStageAtTwiceTheStageScale) {
    struct Case {
        double gameX, gameScale;
        double x, scale;
    };
    // Stage 720 wide: the panel is 160 stage pixels wide.
    for (const Case c : {Case{0, 1, 280, 2}, Case{100, 2, 90, 1}, Case{-40, 0.5, 640, 4}}) {
        SCOPED_TRACE(c.gameX);
        game->set_x(c.gameX);
        game->set_scaleX(c.gameScale);
        game->set_scaleY(c.gameScale);
        tray().screenCenter();
        EXPECT_DOUBLE_EQ(tray().get_x(), c.x);
        EXPECT_DOUBLE_EQ(tray().get_scaleX(), c.scale);
        EXPECT_DOUBLE_EQ(tray().get_scaleY(), c.scale);
        // The left margin equals the right margin in stage pixels, with the panel 80 logical
        // pixels wide at twice the stage scale.
        EXPECT_DOUBLE_EQ(tray().get_x() * c.gameScale + c.gameX + 80 * 2, 720 - (tray().get_x() * c.gameScale + c.gameX));
    }
}

TEST_F(NyxSoundTrayTest, FullHdStageCentresAt880) {
    // The game leaves the old stage before a 1920 × 1080 one replaces it and is then started
    // again; the expected x is (1920 - 160) / 2 = 880.
    if (game->get_parent() == stage.get()) stage->removeChild(game);
    stage = std::make_shared<kit::Stage>(1920, 1080, 0);
    start();
    tray().screenCenter();
    EXPECT_DOUBLE_EQ(tray().get_scaleX(), 2);
    EXPECT_DOUBLE_EQ(tray().get_x(), 880);
}

TEST_F(NyxSoundTrayTest, MinusElevenTimesFromFullClampsToSilenceAndStillShows) {
    NyxG::sound->volume = 1;
    // Eleven down/up pairs of key 189 starting from volume 1.
    for (int i = 0; i < 11; i++) {
        kit::KeyboardEvent down(kit::KeyboardEvent::KEY_DOWN, true, false, 0, 189);
        NyxG::keys->onKeyDown(down);
        kit::KeyboardEvent up(kit::KeyboardEvent::KEY_UP, true, false, 0, 189);
        NyxG::keys->onKeyUp(up);
    }
    // The volume ends at 0 within rounding and not below it, and each of the eleven presses asked
    // for one sound.
    EXPECT_NEAR(NyxG::sound->volume, 0, 1e-12);
    EXPECT_GE(NyxG::sound->volume, 0);
    EXPECT_EQ(sound->loads, 11);
    // The tray is shown even at silence, with every bar at 0.5.
    EXPECT_TRUE(tray().active);
    const auto alphas = barAlphas();
    for (double a : alphas) EXPECT_DOUBLE_EQ(a, 0.5);
}

}  // namespace

namespace {

namespace fs = std::filesystem;

// Runs as an ordinary user while alive, so that a folder without write permission refuses
// writes even to a test run by root.
struct AsOrdinaryUser {
    // Set only when the switch to id 65534 succeeded, so the destructor returns to root only in
    // that case.
    bool switched = false;
    AsOrdinaryUser() {
        // Only root switches; for any other user the folder's permissions already apply.
        if (::geteuid() == 0) switched = ::seteuid(65534) == 0;
    }
    ~AsOrdinaryUser() {
        if (switched) (void)::seteuid(0);
    }
};

// A save that cannot be written leaves the old file as it was, and the player hears once, on
// standard error, why the settings were not saved.
TEST_F(NyxSoundTrayTest, ASaveThatFailsIsReportedOnceAndTheOldFileStays) {
    struct Case {
        const char* name;
        bool readOnlyFolder;  // otherwise there is no folder to keep the store in
        const char* why;
    };
    // Two ways for the write to fail: a storage folder that is read-only, and no storage folder at
    // all.
    for (const Case c : {Case{"read-only folder", true, "Permission denied"},
                         Case{"no folder", false, "No folder to keep shared objects in"}}) {
        SCOPED_TRACE(c.name);
        const ScratchDir scratch;
        const fs::path& folder = scratch.path;
        const std::string old = "{\"mute\":false,\"volume\":0.7}";
        // An earlier save with volume 0.7 that must survive unchanged.
        scratch.write("nyxtray.json", old);
        kit::SharedObject::setStorageRoot(c.readOnlyFolder ? folder.string() : "");
        auto slot = std::make_shared<RecordingSave>();
        // Binding succeeds only with a folder, and then reads the old volume 0.7 from it.
        ASSERT_EQ(slot->bind("nyxtray"), c.readOnlyFolder);
        if (c.readOnlyFolder) {
            EXPECT_DOUBLE_EQ(slot->data->get("volume")->asNumber(), 0.7);
        }
        NyxG::save = slot;
        ::chmod(folder.c_str(), 0555);
        // A fresh tray has reported nothing yet.
        game->soundTray = std::make_shared<NyxSoundTray>();

        // Each save below tries to write a new volume over the old 0.7.
        sound->volume = 0.2;
        ::testing::internal::CaptureStderr();
        {
            AsOrdinaryUser user;
            // Still being root means the switch failed, so the folder is made writable again and
            // the captured output is drained before skipping.
            if (::geteuid() == 0) {
                ::chmod(folder.c_str(), 0755);
                (void)::testing::internal::GetCapturedStderr();
                GTEST_SKIP() << "cannot run as an ordinary user";
            }
            // Three save attempts: two hides after a volume change, and one savePending with the
            // tray shown again.
            showAndHide();
            sound->volume = 0.9;
            showAndHide();
            tray().show(true);
            tray().savePending();  // as at the end of the program
        }
        const std::string said = ::testing::internal::GetCapturedStderr();
        ::chmod(folder.c_str(), 0755);

        // All three flushes fail, yet the reason is printed only once and contains the expected
        // system message.
        EXPECT_EQ(slot->flushes, (std::vector<bool>{false, false, false}));
        const auto first = said.find("could not be saved");
        ASSERT_NE(first, std::string::npos) << said;
        EXPECT_EQ(said.find("could not be saved", first + 1), std::string::npos) << said;
        EXPECT_NE(said.find(c.why), std::string::npos) << said;
        // The old file is unchanged and no other file, temporary or new, is left beside it.
        EXPECT_EQ(scratch.read("nyxtray.json"), old);
        EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(folder), fs::directory_iterator()),
                  std::vector<fs::path>{folder / "nyxtray.json"});
        // Storage points back at the test temp dir, and the fixture takes the slot so TearDown
        // erases it.
        kit::SharedObject::setStorageRoot(::testing::TempDir());
        save = slot;
    }
}

// Leaving the stage (as the game does when the program ends) saves what the tray has not
// saved yet; a tray with nothing pending saves nothing.
TEST_F(NyxSoundTrayTest, LeavingTheStageSavesWhatIsPending) {
    // Nothing is pending yet, so leaving the stage saves nothing.
    stage->removeChild(game);
    EXPECT_TRUE(save->flushes.empty());
    stage->addChild(game);
    sound->volume = 0.6;
    sound->muted = true;
    tray().show(true);
    // One frame leaves the tray active with unsaved values; leaving the stage then deactivates it
    // and flushes them once.
    tray().update(16);
    stage->removeChild(game);
    EXPECT_FALSE(tray().active);
    EXPECT_EQ(save->flushes, std::vector<bool>{true});
    EXPECT_DOUBLE_EQ(save->data->get("volume")->asNumber(), 0.6);
    EXPECT_TRUE(save->data->get("mute")->asBool());
}

}  // namespace
