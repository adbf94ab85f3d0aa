#include "kit/Stage.h"

#include <cmath>

namespace kit {

Stage::Stage(int width, int height, uint32_t color)
    : _stageWidth(width), _stageHeight(height), _color(color & 0xFFFFFF) {
    _stage = this;
}

void Stage::_forget(DisplayObject& obj) {
    obj._stage = nullptr;
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(&obj)) {
        for (const auto& child : c->children()) _forget(*child);
    }
}

Stage::~Stage() {
    // The objects on the stage leave it with it, and hear so as when taken off by hand: the
    // end of the program reaches them this way (unsaved settings are written then). The
    // stage's own listeners are dropped first: they must not run on a stage being destroyed.
    removeAllListeners();
    const auto copy = children();
    for (const auto& c : copy) {
        if (c->_stage == this) c->_setStage(nullptr);
    }
    // Objects that outlive the stage must not point at it, whatever a listener did.
    for (const auto& c : children()) _forget(*c);
}

void Stage::setStageSize(int width, int height) {
    _stageWidth = width < 0 ? 0 : width;
    _stageHeight = height < 0 ? 0 : height;
}

void Stage::set_frameRate(double v) {
    if (std::isfinite(v) && v > 0) _frameRate = v;
}

void Stage::set_displayState(const std::string& v) {
    if (v != StageDisplayState::NORMAL && v != StageDisplayState::FULL_SCREEN &&
        v != StageDisplayState::FULL_SCREEN_INTERACTIVE)
        return;
    _displayState = v;
    if (onDisplayStateChange) onDisplayStateChange(v);
}

namespace {

struct Hit {
    bool hit = false;  // something is drawn under the point
    std::shared_ptr<InteractiveObject> target;
};

std::shared_ptr<InteractiveObject> selfOf(const DisplayObject& obj) {
    auto p = std::const_pointer_cast<EventDispatcher>(obj.weak_from_this().lock());
    return std::dynamic_pointer_cast<InteractiveObject>(p);
}

// The mouse target for a point of obj's own space.
Hit findTarget(const DisplayObject& obj, const Point& local) {
    if (!obj.get_visible()) return {};
    if (const auto& sr = obj.get_scrollRect()) {
        if (!sr->contains(local.x, local.y)) return {};
    }
    const auto* io = dynamic_cast<const InteractiveObject*>(&obj);
    const bool enabled = io && io->get_mouseEnabled();
    if (const auto* cont = dynamic_cast<const DisplayObjectContainer*>(&obj)) {
        if (!cont->get_mouseChildren()) {
            if (enabled && obj.hitTestShapeLocal(local.x, local.y)) return {true, selfOf(obj)};
            return {};
        }
        const auto& kids = cont->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
            Matrix inv = (*it)->fullMatrix();
            inv.invert();
            Hit h = findTarget(**it, inv.transformPoint(local));
            if (h.target) return h;
            // A plain shape or bitmap child: the hit is the container's.
            if (h.hit && enabled) return {true, selfOf(obj)};
        }
    }
    if (!obj.hitTestContent(local.x, local.y)) return {};
    if (!io) return {true, nullptr};
    if (enabled) return {true, selfOf(obj)};
    return {};
}

}  // namespace

std::shared_ptr<InteractiveObject> Stage::hitTest(double x, double y) {
    Hit h = findTarget(*this, Point(x, y));
    if (h.target) return h.target;
    return selfOf(*this);
}

}  // namespace kit
