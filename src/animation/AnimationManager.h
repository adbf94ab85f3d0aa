#pragma once
// Plays named animations cut from one limb sheet into a display object's vector drawing:
// each draw replaces the drawing with the current picture.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kit/Rectangle.h"

namespace kit {
class BitmapData;
class Graphics;
class Tilesheet;
}  // namespace kit

namespace animation {

class AnimationState;

class AnimationManager {
public:
    // The selected animation; null until the first selection (or after selecting an unknown name).
    std::shared_ptr<AnimationState> currentState;
    // Tiles added to tileSheet so far: the next tile's id.
    int32_t addedTiles = 0;
    // The drawing painted into; hold it with the display object that owns it (aliasing handle).
    std::shared_ptr<kit::Graphics> graphics;
    std::map<std::string, std::shared_ptr<AnimationState>> animationStates;
    std::shared_ptr<kit::Tilesheet> tileSheet;
    std::shared_ptr<kit::BitmapData> bitmap;

    // Loads the sheet picture through the asset library. A picture that cannot be loaded raises
    // a text error naming the file.
    AnimationManager(std::shared_ptr<kit::Graphics> target, const std::string& path);
    virtual ~AnimationManager();

    // Restarts the current animation at its first picture; the name is not used.
    virtual void reset(const std::string& name = "");
    // Advances twice and draws while the picture index is at most lastFrame; otherwise nothing.
    virtual void drawNoLoop(int32_t lastFrame);
    // Advances the current animation one step and draws its picture at (0, 0), smoothed.
    virtual void draw();
    // Another animation than the current one rewinds the current one to its second picture.
    virtual void setAnimationState(const std::string& name);
    // Adds the rectangles as new tiles and stores an animation of their ids under the name.
    // A rectangle reaching outside the picture raises a text error naming the file.
    virtual void addAnimationState(const std::string& name, const std::vector<kit::Rectangle>& frames,
                                   int32_t frameRate);

private:
    void drawTile(int32_t id);

    std::string _path;
};

}  // namespace animation
