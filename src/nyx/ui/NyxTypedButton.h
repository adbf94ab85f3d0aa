#pragma once
// A sprite that works as a clickable button. Every step it tests the mouse and the touches
// over it in each of its cameras and moves between normal, highlighted and pressed, showing
// the frame of that status and firing its out, over, down and up events. A click is the up
// event: the left mouse button released anywhere on the stage, or the pressing touch ended,
// while the button is pressed. A label of type T (any sprite) follows it, placed and faded
// per status.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kit/Event.h"
#include "kit/MouseEvent.h"
#include "nyx/NyxG.h"
#include "nyx/NyxSprite.h"
#include "nyx/input/StageListeners.h"
#include "nyx/input/mouse/NyxMouse.h"
#include "nyx/input/mouse/NyxMouseButton.h"
#include "nyx/input/touch/NyxTouch.h"
#include "nyx/input/touch/NyxTouchManager.h"
#include "nyx/system/frontEnds/CameraFrontEnd.h"
#include "nyx/system/layer/frames/NyxSpriteFrames.h"
#include "nyx/ui/GraphicButton.h"
#include "nyx/ui/NyxButtonEvent.h"
#include "nyx/util/NyxPoint.h"
#include "nyx/util/NyxReflect.h"

namespace nyx::ui {

template <class T>
class NyxTypedButton : public NyxSprite {
public:
    // The status is also the frame shown and the index of the label's offset and alpha.
    static constexpr int32_t NORMAL = 0;
    static constexpr int32_t HIGHLIGHT = 1;
    static constexpr int32_t PRESSED = 2;

    std::shared_ptr<T> label;
    std::vector<std::shared_ptr<util::NyxPoint>> labelOffsets;
    std::vector<double> labelAlphas;
    // A pointer that moves onto the button while already down presses it.
    bool allowSwiping = true;
    bool allowHighlightOnMobile = false;
    // Write through set_status.
    int32_t status = NORMAL;
    std::shared_ptr<NyxButtonEvent> onUp;
    std::shared_ptr<NyxButtonEvent> onDown;
    std::shared_ptr<NyxButtonEvent> onOver;
    std::shared_ptr<NyxButtonEvent> onOut;
    std::shared_ptr<input::touch::NyxTouch> _pressedTouch;
    bool _pressedMouse = false;

    static void registerClass();

    // Label is not read here (NyxButton makes a text of it).
    explicit NyxTypedButton(double X = 0, double Y = 0, const std::optional<std::string>& Label = std::nullopt,
                            std::function<void()> OnClick = nullptr)
        : NyxSprite(X, Y) {
        (void)Label;
        _pressedMouse = false;
        allowHighlightOnMobile = false;
        allowSwiping = true;
        // The built-in picture, shared through the graphics cache when its class is registered.
        if (auto cls = util::NyxReflect::classOf<GraphicButton>()) {
            loadGraphic(util::loaders::GraphicSource(cls), true, false, 80, 20);
        } else {
            loadGraphic(std::make_shared<GraphicButton>(), true, false, 80, 20);
        }
        onUp = std::make_shared<NyxButtonEvent>(std::move(OnClick));
        onDown = std::make_shared<NyxButtonEvent>();
        onOver = std::make_shared<NyxButtonEvent>();
        onOut = std::make_shared<NyxButtonEvent>();
        labelAlphas = {0.8, 1.0, 0.5};
        labelOffsets = {std::make_shared<util::NyxPoint>(0, 0), std::make_shared<util::NyxPoint>(0, 0),
                        std::make_shared<util::NyxPoint>(0, 1)};
        set_status(NORMAL);
        if (scrollFactor) scrollFactor->set(0, 0);
        _stageListeners = std::make_unique<input::StageListeners>();
        _stageListeners->add(kit::MouseEvent::MOUSE_UP,
                             [this](kit::Event& e) { onUpEventListener(dynamic_cast<kit::MouseEvent*>(&e)); });
    }
    // The stage listener goes with the button even when destroy() was never called.
    ~NyxTypedButton() override = default;

    virtual void onOutHandler() {
        set_status(NORMAL);
        if (onOut) onOut->fire();
    }
    virtual void onOverHandler() {
        set_status(HIGHLIGHT);
        if (onOver) onOver->fire();
    }
    virtual void onDownHandler() {
        set_status(PRESSED);
        if (onDown) onDown->fire();
    }
    virtual void onUpHandler() {
        set_status(NORMAL);
        _pressedMouse = false;
        _pressedTouch = nullptr;
        if (onUp) onUp->fire();
    }
    // Any release of the left mouse button on the stage; the event itself is not read.
    virtual void onUpEventListener(kit::MouseEvent* MouseEvent) {
        (void)MouseEvent;
        if (visible && exists && active && status == PRESSED) onUpHandler();
    }
    virtual int32_t set_status(int32_t Value) {
        if (Value >= 0 && static_cast<size_t>(Value) < labelAlphas.size() && label) {
            label->set_alpha(alpha * labelAlphas[static_cast<size_t>(Value)]);
        }
        status = Value;
        return Value;
    }
    virtual void updateStatus(bool Overlap, bool JustPressed, bool Pressed,
                              const std::shared_ptr<input::touch::NyxTouch>& Touch = nullptr) {
        if (Overlap) {
            if (JustPressed) {
                _pressedTouch = Touch;
                if (!Touch) _pressedMouse = true;
                onDownHandler();
            } else if (status == NORMAL) {
                if (allowSwiping && Pressed) {
                    onDownHandler();
                } else {
                    onOverHandler();
                }
            }
        } else if (status != NORMAL) {
            onOutHandler();
        }
        if (_pressedTouch && _pressedTouch->_current == input::mouse::NyxMouseButton::JUST_RELEASED) onUpHandler();
    }
    // The pointer test of one step.
    virtual void updateButton() {
        if (!cameras) cameras = NyxG::cameras->list;
        if (!_point) _point = std::make_shared<util::NyxPoint>();
        bool found = false;
        // Copied: a handler may change the list.
        const NyxCameraList list = *cameras;
        for (const auto& camera : list) {
            if (!camera) continue;
            if (NyxG::mouse) {
                NyxG::mouse->getWorldPosition(camera, _point);
                if (overlapsPoint(_point, true, camera)) {
                    const int32_t state = NyxG::mouse->_leftButton ? NyxG::mouse->_leftButton->current : 0;
                    updateStatus(true,
                                 state == input::mouse::NyxMouseButton::JUST_PRESSED ||
                                     state == input::mouse::NyxMouseButton::FAST_PRESS_RELEASE,
                                 state > 0);
                    return;
                }
            }
            if (!NyxG::touches) continue;
            const auto touches = NyxG::touches->list;
            for (const auto& touch : touches) {
                if (!touch) continue;
                touch->getWorldPosition(camera, _point);
                if (overlapsPoint(_point, true, camera)) {
                    found = true;
                    updateStatus(true, touch->_current == input::mouse::NyxMouseButton::JUST_PRESSED,
                                 touch->_current > 0, touch);
                    break;
                }
            }
        }
        if (!found) updateStatus(false, false, false);
    }

    void update() override {
        NyxSprite::update();
        if (!visible) return;
        updateButton();
        if (label && status >= 0 && static_cast<size_t>(status) < labelOffsets.size()) {
            const auto& labelOffset = labelOffsets[static_cast<size_t>(status)];
            label->set_x(x);
            label->set_y(y);
            label->set_x(label->x + labelOffset->x);
            label->set_y(label->y + labelOffset->y);
            if (label->scrollFactor && scrollFactor) label->scrollFactor->set(scrollFactor->x, scrollFactor->y);
        }
        // A picture with fewer frames than the status shows its last one.
        if (framesData && !framesData->frames.empty()) {
            const size_t lastFrame = framesData->frames.size() - 1;
            set_frame(framesData->frames[std::min(static_cast<size_t>(std::max(status, 0)), lastFrame)]);
        }
    }
    void draw() override {
        NyxSprite::draw();
        if (!label) return;
        label->cameras = cameras;
        label->draw();
    }
    void destroy() override {
        label = NyxG::safeDestroy(label);
        onUp = NyxG::safeDestroy(onUp);
        onDown = NyxG::safeDestroy(onDown);
        onOver = NyxG::safeDestroy(onOver);
        onOut = NyxG::safeDestroy(onOut);
        labelOffsets.clear();
        labelAlphas.clear();
        _pressedTouch = nullptr;
        _stageListeners.reset();
        NyxSprite::destroy();
    }

private:
    // The stage's "mouseUp" listener; dropping it removes the listener.
    std::unique_ptr<input::StageListeners> _stageListeners;
};

// The members every button class answers to by name (B may be a subclass of the typed button).
template <class B>
void defineButtonMembers(util::NyxClassBuilder<B>& b) {
    using Handler = void (B::*)();
    using Event = std::shared_ptr<NyxButtonEvent> B::*;
    b.field("label", static_cast<decltype(B::label) B::*>(&B::label))
        .field("allowSwiping", static_cast<bool B::*>(&B::allowSwiping))
        .field("allowHighlightOnMobile", static_cast<bool B::*>(&B::allowHighlightOnMobile))
        .property("status", static_cast<int32_t B::*>(&B::status), static_cast<int32_t (B::*)(int32_t)>(&B::set_status))
        .field("onUp", static_cast<Event>(&B::onUp))
        .field("onDown", static_cast<Event>(&B::onDown))
        .field("onOver", static_cast<Event>(&B::onOver))
        .field("onOut", static_cast<Event>(&B::onOut))
        .field("_pressedMouse", static_cast<bool B::*>(&B::_pressedMouse))
        .method("onOutHandler", static_cast<Handler>(&B::onOutHandler))
        .method("onOverHandler", static_cast<Handler>(&B::onOverHandler))
        .method("onDownHandler", static_cast<Handler>(&B::onDownHandler))
        .method("onUpHandler", static_cast<Handler>(&B::onUpHandler))
        .method("updateButton", static_cast<Handler>(&B::updateButton))
        .method("updateStatus", std::function<util::Dynamic(B&, const util::DynamicArray&)>(
                                    [](B& button, const util::DynamicArray& args) {
                                        auto arg = [&](size_t i) { return i < args.size() ? args[i].asBool() : false; };
                                        button.updateStatus(arg(0), arg(1), arg(2));
                                        return util::Dynamic();
                                    }))
        .method("onUpEventListener", std::function<util::Dynamic(B&, const util::DynamicArray&)>(
                                         [](B& button, const util::DynamicArray&) {
                                             button.onUpEventListener(nullptr);
                                             return util::Dynamic();
                                         }));
}

// The button with a plain sprite as its label; its registration is its own.
template <>
void NyxTypedButton<NyxSprite>::registerClass();
extern template class NyxTypedButton<NyxSprite>;

}  // namespace nyx::ui
