/*
 * Keeps a sprite's named animations and turns the current one's frame into the sprite's shown
 * frame. Animations call set_curIndex, which reaches set_frameIndex only for the current
 * animation. set_frameIndex wraps the index, sets the sprite's frame and fires the callback. The
 * add methods build frame-index lists from plain numbers or from atlas frame names, and store
 * wraps each list in an animation that points back here. update steps the current animation on
 * each tick, or, with none, feeds the sprite's angle to the prerotated selector.
 */
#include "nyx/animation/NyxAnimationController.h"

#include <algorithm>
#include <cctype>

#include "nyx/NyxSprite.h"
#include "nyx/system/layer/frames/NyxFrame.h"
#include "nyx/system/layer/frames/NyxSpriteFrames.h"
#include "nyx/util/NyxArrayUtil.h"
#include "nyx/util/NyxRandom.h"
#include "nyx/util/loaders/CachedGraphics.h"

namespace nyx::animation {

using system::layer::frames::NyxFrame;

namespace {

// Substring between two positions, both limited to the text and swapped when reversed.
std::string cut(const std::string& s, int64_t start, int64_t end) {
    // Example: cut("run12.png", 3, 5) gives "12"; out-of-range ends are clamped, so this never
    // throws.
    const int64_t len = static_cast<int64_t>(s.size());
    start = std::clamp<int64_t>(start, 0, len);
    end = std::clamp<int64_t>(end, 0, len);
    if (start > end) std::swap(start, end);
    return s.substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
}

// The leading integer of a text ("0x" hexadecimal, else optional sign and decimal digits
// after white space); none without one.
std::optional<int32_t> parseInt(const std::string& s) {
    // The hex form allows no sign or leading space; a bare "0x" is too short and goes to the
    // decimal path, which reads it as 0.
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        uint32_t v = 0;
        size_t i = 2;
        for (; i < s.size() && std::isxdigit(static_cast<unsigned char>(s[i])); i++) {
            const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(s[i])));
            // Unsigned arithmetic, so digits beyond 32 bits wrap instead of failing.
            v = v * 16u + static_cast<uint32_t>(c <= '9' ? c - '0' : c - 'a' + 10);
        }
        if (i == 2) return std::nullopt;
        return static_cast<int32_t>(v);
    }
    size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) i++;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    const size_t first = i;
    uint32_t v = 0;
    for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); i++) {
        v = v * 10u + static_cast<uint32_t>(s[i] - '0');
    }
    if (i == first) return std::nullopt;
    // The negation is done unsigned and then cast, so "-5" comes back as -5.
    return static_cast<int32_t>(negative ? 0u - v : v);
}

bool startsWith(const std::string& s, const std::string& prefix) {
    return s.size() >= prefix.size() && s.compare(0, prefix.size(), prefix) == 0;
}

bool endsWith(const std::string& s, const std::string& postfix) {
    return s.size() >= postfix.size() && s.compare(s.size() - postfix.size(), postfix.size(), postfix) == 0;
}

}  // namespace

NyxAnimationController::NyxAnimationController(NyxSprite* sprite) : _sprite(sprite) {}

int32_t NyxAnimationController::getFrameIndex(const std::shared_ptr<NyxFrame>& frame) const {
    if (!_sprite || !_sprite->framesData) return -1;
    return util::NyxArrayUtil::indexOf(_sprite->framesData->frames, frame);
}

int32_t NyxAnimationController::get_frames() const { return _sprite ? _sprite->frames : 0; }

bool NyxAnimationController::set_finished(bool value) {
    if (value && _curAnim) {
        _curAnim->finished = true;
        // Shows the animation's last listed index directly; curFrame is left unchanged.
        if (_curAnim->_frames && !_curAnim->_frames->empty()) set_frameIndex(_curAnim->_frames->back());
    }
    return value;
}

bool NyxAnimationController::get_finished() const { return _curAnim ? _curAnim->finished : true; }

bool NyxAnimationController::set_paused(bool value) {
    if (_curAnim) _curAnim->paused = value;
    return value;
}

bool NyxAnimationController::get_paused() const { return _curAnim ? _curAnim->paused : false; }

std::shared_ptr<NyxAnimation> NyxAnimationController::set_curAnim(const std::shared_ptr<NyxAnimation>& anim) {
    if (anim && anim != _curAnim) {
        if (_curAnim) _curAnim->stop();
        // Played before it becomes current: the sprite keeps its frame until the next step.
        anim->play();
    }
    _curAnim = anim;
    return anim;
}

std::shared_ptr<NyxAnimation> NyxAnimationController::get_curAnim() const {
    if (_curAnim && _curAnim->delay > 0 && (_curAnim->looped || !_curAnim->finished)) return _curAnim;
    return nullptr;
}

std::string NyxAnimationController::set_name(const std::string& animName) {
    play(animName);
    return animName;
}

std::optional<std::string> NyxAnimationController::get_name() const {
    if (!_curAnim) return std::nullopt;
    return _curAnim->name;
}

std::string NyxAnimationController::set_frameName(const std::string& value) {
    if (_sprite && _sprite->framesData) {
        const auto& hash = _sprite->framesData->framesHash;
        const auto it = hash.find(value);
        if (it != hash.end()) {
            if (_curAnim) {
                _curAnim->stop();
                _curAnim = nullptr;
            }
            // A hash entry whose frame object is missing from the frame list gives -1, which
            // set_frameIndex turns into no frame.
            if (it->second) set_frameIndex(getFrameIndex(it->second));
        }
    }
    return value;
}

std::optional<std::string> NyxAnimationController::get_frameName() const {
    if (!_sprite || !_sprite->frame) return std::nullopt;
    return _sprite->frame->name;
}

int32_t NyxAnimationController::set_frameIndex(int32_t index) {
    if (!_sprite || !_sprite->framesData) {
        frameIndex = index;
        return index;
    }
    // With no frames there is nothing to wrap into (and no division by 0): no frame is chosen.
    if (_sprite->frames > 0) index = index % _sprite->frames;
    const auto& list = _sprite->framesData->frames;
    const bool inList = index >= 0 && static_cast<size_t>(index) < list.size();
    _sprite->set_frame(inList ? list[static_cast<size_t>(index)] : nullptr);
    if (callback) {
        if (_curAnim) {
            callback(std::string_view(_curAnim->name), _curAnim->curFrame, index);
        } else {
            callback(std::nullopt, index, index);
        }
    }
    frameIndex = index;
    return index;
}

void NyxAnimationController::randomFrame() {
    if (_curAnim) {
        _curAnim->stop();
        _curAnim = nullptr;
    }
    set_frameIndex(util::NyxRandom::intRanged(0, get_frames() - 1));
}

std::shared_ptr<NyxAnimation> NyxAnimationController::getByName(const std::string& name) const {
    const auto it = _animations.find(name);
    return it == _animations.end() ? nullptr : it->second;
}

std::shared_ptr<NyxAnimation> NyxAnimationController::get(const std::string& name) const {
    return getByName(name);
}

void NyxAnimationController::resume() {
    if (_curAnim) _curAnim->paused = false;
}

void NyxAnimationController::pause() {
    if (_curAnim) _curAnim->paused = true;
}

void NyxAnimationController::play(const std::optional<std::string>& animName, bool force, int32_t frame) {
    if (!animName) {
        if (_curAnim) _curAnim->stop();
        _curAnim = nullptr;
        return;
    }
    const auto anim = getByName(*animName);
    if (!anim) return;
    // Replaying the name that is already current does not stop it, so a play without force carries
    // on from its frame.
    if (_curAnim && _curAnim->name != *animName) _curAnim->stop();
    // Current first, so the frame play chooses is shown at once.
    _curAnim = anim;
    anim->play(force, frame);
}

bool NyxAnimationController::hasAtlas() const {
    return _sprite && _sprite->cachedGraphics && _sprite->cachedGraphics->data && _sprite->framesData;
}

void NyxAnimationController::store(const std::string& name, const NyxFrameList& frames, int32_t frameRate,
                                   bool looped) {
    // A name already in the map is replaced; the old animation is not destroyed here and may stay
    // current.
    if (!frames || frames->empty()) return;
    _animations[name] = std::make_shared<NyxAnimation>(shared_from_this(), name, frames, frameRate, looped);
}

void NyxAnimationController::add(const std::string& name, const NyxFrameList& frames, int32_t frameRate,
                                 bool looped) {
    if (!frames) return;
    const int32_t count = get_frames();
    // Walks backwards so each erase leaves the entries still to be checked in place. With 4
    // frames, {1, 5, 2, 9} becomes {1, 2}; negative entries are kept.
    for (size_t i = frames->size(); i-- > 0;) {
        if ((*frames)[i] >= count) frames->erase(frames->begin() + static_cast<std::ptrdiff_t>(i));
    }
    store(name, frames, frameRate, looped);
}

void NyxAnimationController::add(const std::string& name, std::vector<int32_t> frames, int32_t frameRate,
                                 bool looped) {
    add(name, std::make_shared<std::vector<int32_t>>(std::move(frames)), frameRate, looped);
}

void NyxAnimationController::add(const std::string& name, std::initializer_list<int32_t> frames, int32_t frameRate,
                                 bool looped) {
    add(name, std::vector<int32_t>(frames), frameRate, looped);
}

void NyxAnimationController::addByNames(const std::string& name, const std::vector<std::string>& frameNames,
                                        int32_t frameRate, bool looped) {
    if (!hasAtlas()) return;
    auto list = std::make_shared<std::vector<int32_t>>();
    const auto& hash = _sprite->framesData->framesHash;
    for (const auto& n : frameNames) {
        const auto it = hash.find(n);
        // Names missing from the atlas are skipped, so the list can be shorter than frameNames.
        if (it != hash.end()) list->push_back(getFrameIndex(it->second));
    }
    store(name, list, frameRate, looped);
}

void NyxAnimationController::addByStringIndicies(const std::string& name, const std::string& prefix,
                                                 const std::vector<std::string>& indicies,
                                                 const std::string& postfix, int32_t frameRate, bool looped) {
    if (!hasAtlas()) return;
    auto list = std::make_shared<std::vector<int32_t>>();
    const auto& hash = _sprite->framesData->framesHash;
    for (const auto& s : indicies) {
        // Matches the text as written: "walk" + "03" + ".png" finds "walk03.png" only, keeping
        // zero padding.
        const auto it = hash.find(prefix + s + postfix);
        if (it != hash.end()) list->push_back(getFrameIndex(it->second));
    }
    store(name, list, frameRate, looped);
}

void NyxAnimationController::addByIndicies(const std::string& name, const std::string& prefix,
                                           const std::vector<int32_t>& indicies, const std::string& postfix,
                                           int32_t frameRate, bool looped) {
    if (!hasAtlas()) return;
    auto list = std::make_shared<std::vector<int32_t>>();
    for (const int32_t n : indicies) {
        // Matches by number, so 3 finds "walk03.png" or "walk3.png", whichever comes first in the
        // frame list; unmatched numbers are skipped.
        const int32_t i = findSpriteFrame(prefix, n, postfix);
        if (i != -1) list->push_back(i);
    }
    store(name, list, frameRate, looped);
}

int32_t NyxAnimationController::findSpriteFrame(const std::string& prefix, int32_t index,
                                                const std::string& postfix) const {
    if (!_sprite || !_sprite->framesData) return -1;
    const auto& list = _sprite->framesData->frames;
    // Bounded by both the sprite's frame count and the list's length.
    for (int32_t i = 0; i < _sprite->frames && static_cast<size_t>(i) < list.size(); i++) {
        const auto& f = list[static_cast<size_t>(i)];
        if (!f) continue;
        const std::string& n = f->name;
        if (startsWith(n, prefix) && endsWith(n, postfix)) {
            // Example: prefix "walk", postfix ".png" and name "walk12.png" cut positions 4 to 6,
            // giving "12", which parses to 12.
            const auto number = parseInt(cut(n, static_cast<int64_t>(prefix.size()),
                                             static_cast<int64_t>(n.size()) - static_cast<int64_t>(postfix.size())));
            if (number && *number == index) return i;
        }
    }
    return -1;
}

int32_t NyxAnimationController::frameSortFunction(const std::shared_ptr<NyxFrame>& a,
                                                  const std::shared_ptr<NyxFrame>& b) {
    const auto number = [](const std::shared_ptr<NyxFrame>& f) {
        const std::string& n = f->name;
        // Depends on the static lengths last set by addByPrefix. A name without a number counts as
        // 0 and sorts before 1.
        return parseInt(cut(n, prefixLength, static_cast<int64_t>(n.size()) - postfixLength)).value_or(0);
    };
    const int32_t na = number(a);
    const int32_t nb = number(b);
    return na > nb ? 1 : (na < nb ? -1 : 0);
}

void NyxAnimationController::addByPrefix(const std::string& name, const std::string& prefix, int32_t frameRate,
                                         bool looped) {
    if (!hasAtlas()) return;
    std::vector<std::shared_ptr<NyxFrame>> found;
    for (const auto& f : _sprite->framesData->frames) {
        if (f && startsWith(f->name, prefix)) found.push_back(f);
    }
    if (found.empty()) return;
    const std::string& first = found.front()->name;
    // The postfix comes from the first found name only, from its first dot after the prefix:
    // "walk12.png" gives ".png". Its length is then applied to every name.
    const size_t dot = first.find('.', prefix.size());
    const std::string postfix = dot == std::string::npos ? first : first.substr(dot);
    prefixLength = static_cast<int32_t>(prefix.size());
    postfixLength = static_cast<int32_t>(postfix.size());
    // Stable, so frames with equal numbers keep their atlas order.
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return frameSortFunction(a, b) < 0; });
    auto list = std::make_shared<std::vector<int32_t>>();
    for (const auto& f : found) list->push_back(getFrameIndex(f));
    store(name, list, frameRate, looped);
}

void NyxAnimationController::clearAnimations() {
    for (auto it = _animations.begin(); it != _animations.end();) {
        // Destroying clears each animation's frames and name, even for holders outside this map.
        if (it->second) it->second->destroy();
        it = _animations.erase(it);
    }
    _curAnim = nullptr;
}

void NyxAnimationController::clearPrerotated() {
    if (_prerotated) _prerotated->destroy();
    _prerotated = nullptr;
}

void NyxAnimationController::destroyAnimations() {
    clearAnimations();
    clearPrerotated();
}

void NyxAnimationController::destroy() {
    destroyAnimations();
    _animations.clear();
    callback = nullptr;
    _sprite = nullptr;
}

void NyxAnimationController::createPrerotated(const std::shared_ptr<NyxAnimationController>& parent) {
    destroyAnimations();
    const auto owner = parent ? parent : shared_from_this();
    // The step angle comes from the owner's sprite, which is the parent's sprite when a parent is
    // given.
    const double baked = owner->_sprite ? owner->_sprite->bakedRotationAngle : 0;
    _prerotated = std::make_shared<NyxPrerotatedAnimation>(owner, baked);
}

NyxAnimationController& NyxAnimationController::copyFrom(const NyxAnimationController& other) {
    // Rebuilt through add, so each list is filtered against this sprite's frame count.
    destroyAnimations();
    for (const auto& [name, anim] : other._animations) {
        if (anim) add(anim->name, anim->_frames, anim->frameRate, anim->looped);
    }
    if (other._prerotated) createPrerotated();
    if (const auto name = other.get_name()) set_name(*name);
    // Set last, so the copied index is what shows until the next update steps the animation.
    set_frameIndex(other.frameIndex);
    return *this;
}

void NyxAnimationController::update() {
    // A current animation takes priority; the rotation selector only follows the angle when no
    // animation is current, which createPrerotated ensures by clearing them.
    if (_curAnim) {
        _curAnim->update();
    } else if (_prerotated && _sprite) {
        _prerotated->set_angle(_sprite->angle);
    }
}

}  // namespace nyx::animation
