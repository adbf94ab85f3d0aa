/*
 * Runs one screen's per-step update and draw, with at most one sub-state layered on top.
 * openSubState and closeSubState only record a request, and tryUpdate applies it after the state's
 * own update through resetSubState. The state's own update runs only when persistentUpdate is set
 * or no sub-state is open, and its own drawing likewise depends on persistentDraw.
 */
#include "nyx/NyxState.h"

#include "kit/Num.h"
#include "nyx/NyxG.h"
#include "nyx/NyxSubState.h"
#include "nyx/system/frontEnds/CameraFrontEnd.h"
#include "nyx/system/frontEnds/InputFrontEnd.h"

namespace nyx {

NyxState::NyxState(int32_t MaxSize) : NyxGroup(MaxSize) {}

void NyxState::create() {}
void NyxState::onResize(int32_t, int32_t) {}
void NyxState::onFocus() {}
void NyxState::onFocusLost() {}

int32_t NyxState::get_bgColor() const {
    // Without a camera list a fixed default colour is reported.
    return NyxG::cameras ? NyxG::cameras->get_bgColor() : kit::fromBits(0xFF000000u);
}

int32_t NyxState::set_bgColor(int32_t Value) {
    // Without a camera list the value is dropped but still returned.
    if (NyxG::cameras) NyxG::cameras->set_bgColor(Value);
    return Value;
}

void NyxState::tryUpdate() {
    if (persistentUpdate || !subState) update();
    // A pending change replaces the sub-state's step for this call, so a newly opened sub-state
    // first steps on the next tryUpdate.
    if (_requestSubStateReset) {
        resetSubState();
        _requestSubStateReset = false;
    } else if (subState) {
        // Hold the sub-state: its step may close it.
        const auto open = subState;
        open->tryUpdate();
    }
}

void NyxState::draw() {
    if (persistentDraw || !subState) NyxGroup::draw();
    if (const auto open = subState) open->draw();
}

void NyxState::openSubState(const std::shared_ptr<NyxSubState>& SubState) {
    _requestSubStateReset = true;
    _requestedSubState = SubState;
}

void NyxState::closeSubState() {
    _requestSubStateReset = true;
    _requestedSubState = nullptr;
}

void NyxState::resetSubState() {
    if (const auto closing = subState) {
        if (closing->closeCallback) closing->closeCallback();
        // Re-opening the open sub-state must not install a destroyed one.
        if (destroySubStates && closing != _requestedSubState) closing->destroy();
    }
    subState = _requestedSubState;
    if (const auto opening = subState) {
        // Inputs are reset only when the state below stops updating.
        if (!persistentUpdate && NyxG::inputs) NyxG::inputs->reset();
        // _created makes create run once per sub-state, even across reopenings.
        if (!opening->_created) {
            opening->_created = true;
            opening->_parentState = std::static_pointer_cast<NyxState>(shared_from_this());
            opening->create();
        }
    }
}

void NyxState::destroy() {
    if (const auto open = subState) {
        // An open sub-state is destroyed here whatever destroySubStates says.
        open->destroy();
        subState = nullptr;
    }
    NyxGroup::destroy();
}

void NyxState::registerClass() {
    nyx::util::NyxReflect::define<NyxState, nyx::group::NyxGroup>("nyx.NyxState")
        .factory<int32_t>()
        .property("bgColor", &NyxState::get_bgColor, &NyxState::set_bgColor)
        .done();
}

}  // namespace nyx
