/*
 * Holds a named list of frames with an index by name. addFrame appends to frames and maps the
 * frame's name, and the lookups read one container or the other. destroy empties both and sets the
 * flag that makes addFrame refuse further frames.
 */
#include "nyx/system/layer/frames/NyxSpriteFrames.h"

namespace nyx::system::layer::frames {

NyxSpriteFrames::NyxSpriteFrames(std::string Name) : name(std::move(Name)) {}

void NyxSpriteFrames::destroy() {
    _destroyed = true;
    frames.clear();
    framesHash.clear();
    name.clear();
}

void NyxSpriteFrames::addFrame(const std::shared_ptr<NyxFrame>& frame) {
    if (_destroyed || !frame) return;
    frames.push_back(frame);
    framesHash[frame->name] = frame;
}

std::shared_ptr<NyxFrame> NyxSpriteFrames::getByIndex(int index) const {
    // No destroyed check is needed here: destroy empties both containers, so lookups then answer
    // null.
    if (index < 0 || static_cast<size_t>(index) >= frames.size()) return nullptr;
    return frames[static_cast<size_t>(index)];
}

std::shared_ptr<NyxFrame> NyxSpriteFrames::getByName(const std::string& frameName) const {
    auto it = framesHash.find(frameName);
    return it == framesHash.end() ? nullptr : it->second;
}

}  // namespace nyx::system::layer::frames
