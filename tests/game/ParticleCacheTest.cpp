#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PlayFixture.h"
#include "game/Particle.h"
#include "nyx/NyxG.h"
#include "nyx/system/frontEnds/BitmapFrontEnd.h"
#include "nyx/util/loaders/CachedGraphics.h"
#include "utils/GameRandom.h"

namespace {

using game::Particle;
using nyx::NyxG;

class ParticleCacheTest : public gametest::KitFixture {};

// Gibs are re-rolled all match long, nearly every time in a new colour: the graphics cache holds
// the squares the gibs show and no more, and a square two gibs share stays while one shows it.
TEST_F(ParticleCacheTest, ReRolledGibsLeaveOnlyTheSquaresTheyShow) {
    utils::GameRandom::seed(5);
    const std::size_t before = NyxG::bitmap->_cache.size();
    std::vector<std::shared_ptr<Particle>> gibs;
    for (int i = 0; i < 4; ++i) gibs.push_back(std::make_shared<Particle>(0, 0, i % 2 == 0));
    for (int round = 0; round < 200; ++round) {
        for (auto& p : gibs) p->reuse(round, round, round % 3 == 0);
        ASSERT_LE(NyxG::bitmap->_cache.size(), before + gibs.size()) << "round " << round;
    }
    for (auto& p : gibs) {
        ASSERT_NE(p->cachedGraphics, nullptr);
        EXPECT_EQ(NyxG::bitmap->get(p->cachedGraphics->key), p->cachedGraphics);
    }

    // Two gibs on one square: the first one's re-roll leaves it to the second.
    auto twin = std::make_shared<Particle>();
    twin->makeGraphic(gibs[0]->frameWidth, gibs[0]->frameHeight,
                      static_cast<int32_t>(gibs[0]->get_pixels()->getPixel32(0, 0)));
    const std::string shared = gibs[0]->cachedGraphics->key;
    ASSERT_EQ(twin->cachedGraphics, gibs[0]->cachedGraphics);
    for (int i = 0; i < 50 && gibs[0]->cachedGraphics->key == shared; ++i) gibs[0]->reuse(1, 1, false);
    ASSERT_NE(gibs[0]->cachedGraphics->key, shared);
    EXPECT_TRUE(NyxG::bitmap->checkCache(shared));
    EXPECT_FALSE(twin->cachedGraphics->bitmap->isDisposed());
}

}  // namespace
