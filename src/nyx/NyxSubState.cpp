/*
 * Builds a state meant to sit over a parent state. It owns a background sprite whose pixel (0, 0)
 * holds the colour, and draws that sprite before the state's own content. It closes by asking the
 * parent to close its sub-state.
 */
#include "nyx/NyxSubState.h"

#include "kit/BitmapData.h"
#include "nyx/system/NyxBGSprite.h"

namespace nyx {

NyxSubState::NyxSubState(int32_t BGColor) : NyxState(0) {
    closeCallback = nullptr;
    _bgSprite = std::make_shared<nyx::system::NyxBGSprite>();
    // Runs after the sprite exists so the colour can reach its pixel, provided the sprite already
    // has pixels.
    set_bgColor(BGColor);
}

NyxSubState::~NyxSubState() = default;

void NyxSubState::draw() {
    if (_bgSprite) _bgSprite->draw();
    NyxState::draw();
}

void NyxSubState::destroy() {
    NyxState::destroy();
    closeCallback = nullptr;
    // With the parent dropped, a later close does nothing.
    _parentState = nullptr;
    _bgSprite = nullptr;
}

int32_t NyxSubState::get_bgColor() const { return _bgColor; }

int32_t NyxSubState::set_bgColor(int32_t Value) {
    if (_bgSprite && _bgSprite->get_pixels()) {
        _bgSprite->get_pixels()->setPixel32(0, 0, static_cast<uint32_t>(Value));
    }
    return _bgColor = Value;
}

void NyxSubState::close() {
    if (const auto parent = _parentState) parent->closeSubState();
}

void NyxSubState::registerClass() {
    nyx::util::NyxReflect::define<NyxSubState, NyxState>("nyx.NyxSubState").factory<int32_t>().done();
}

}  // namespace nyx
