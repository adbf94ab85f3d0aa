/*
 * Plays named frame animations cut from one picture. The constructor loads the picture from the
 * assets into a tile sheet. addAnimationState appends each frame rectangle to the sheet as a tile
 * and keeps the tile ids under a name, and setAnimationState picks the current state by that name.
 * draw and drawNoLoop clear the target graphics and draw the current frame's tile at the origin.
 */
#include "animation/AnimationManager.h"

#include <array>
#include <utility>

#include "animation/AnimationState.h"
#include "kit/Assets.h"
#include "kit/BitmapData.h"
#include "kit/Graphics.h"
#include "kit/Tilesheet.h"
#include "nyx/util/NyxReflect.h"

namespace animation {

AnimationManager::AnimationManager(std::shared_ptr<kit::Graphics> target, const std::string& path)
    : graphics(std::move(target)), _path(path) {
    // A missing picture throws, so a constructed manager always has a sheet built on a loaded
    // picture.
    auto picture = kit::Assets::getBitmapData(path);
    if (!picture) throw nyx::util::NyxError("Cannot load the picture " + path);
    tileSheet = std::make_shared<kit::Tilesheet>(std::move(picture));
}

AnimationManager::~AnimationManager() = default;

void AnimationManager::reset(const std::string&) {
    // The name is ignored; only the current state is rewound.
    if (currentState) currentState->setCurrentFrame(0);
}

void AnimationManager::drawNoLoop(int32_t lastFrame) {
    if (!currentState) return;
    // Once the frame passes lastFrame nothing is drawn, and the graphics keep the last tile drawn.
    if (currentState->getCurrentFrame() <= lastFrame) drawTile(currentState->getCurrentFrame());
}

void AnimationManager::draw() {
    if (!currentState) return;
    drawTile(currentState->getCurrentFrame());
}

void AnimationManager::drawTile(int32_t id) {
    if (!graphics) return;
    graphics->clear();
    // One tile record of x, y and tile id: frame 3 draws tile 3 at 0, 0.
    const std::array<double, 3> data{0, 0, static_cast<double>(id)};
    tileSheet->drawTiles(*graphics, data, true, 0);
}

void AnimationManager::setAnimationState(const std::string& name) {
    const auto it = animationStates.find(name);
    const std::shared_ptr<AnimationState> next = it == animationStates.end() ? nullptr : it->second;
    // The state being left is set back to frame 1. Choosing the current name again leaves it as it
    // is, and an unknown name gives no state, so draw then does nothing.
    if (currentState && currentState != next) currentState->setCurrentFrame(1);
    currentState = next;
}

void AnimationManager::addAnimationState(const std::string& name, const std::vector<kit::Rectangle>& frames,
                                         int32_t frameRate) {
    const auto& picture = tileSheet->get_bitmapData();
    const double w = picture ? picture->get_width() : 0, h = picture ? picture->get_height() : 0;
    // Checked before any tile is added, so a refused animation leaves the sheet as it was.
    for (const kit::Rectangle& r : frames) {
        // Written as a negation so a NaN coordinate also fails. With a picture 128 wide, a frame
        // at x 120 and 16 wide ends at 136 and is refused.
        if (!(r.x >= 0 && r.y >= 0 && r.width >= 0 && r.height >= 0 && r.x + r.width <= w && r.y + r.height <= h)) {
            throw nyx::util::NyxError("The picture " + _path + " is too small for its frames");
        }
    }
    std::vector<int32_t> ids;
    ids.reserve(frames.size());
    for (const kit::Rectangle& r : frames) {
        tileSheet->addTileRect(r);
        // Ids run on across all states: after a first state of 4 frames, a second of 3 gets ids 4,
        // 5 and 6.
        ids.push_back(addedTiles);
        addedTiles += 1;
    }
    animationStates[name] = std::make_shared<AnimationState>(std::move(ids), frameRate);
}

}  // namespace animation
