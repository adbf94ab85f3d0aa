#include "nyx/util/NyxPoint.h"

#include <cmath>
#include <unordered_map>

#include "kit/Point.h"
#include "nyx/NyxBasic.h"
#include "nyx/util/NyxMath.h"
#include "nyx/util/NyxRect.h"
#include "nyx/util/NyxStringUtil.h"

namespace nyx::util {

NyxPoint::NyxPoint(double X, double Y) {
    set_x(X);
    set_y(Y);
}

void NyxPoint::destroy() {}

double NyxPoint::distanceTo(const NyxPoint& point) const {
    const double dy = y - point.y;
    const double dx = x - point.x;
    return std::sqrt(dy * dy + dx * dx);
}

bool NyxPoint::inNyxRect(const NyxRect& rect) const { return NyxMath::pointInNyxRect(x, y, rect); }

bool NyxPoint::inCoords(double rectX, double rectY, double width, double height) const {
    return NyxMath::pointInCoordinates(x, y, rectX, rectY, width, height);
}

kit::Point& NyxPoint::copyToFlash(kit::Point& flashPoint) const {
    flashPoint.x = x;
    flashPoint.y = y;
    return flashPoint;
}

NyxPoint& NyxPoint::copyFromFlash(const kit::Point& flashPoint) {
    set_x(flashPoint.x);
    set_y(flashPoint.y);
    return *this;
}

std::shared_ptr<NyxPoint> NyxPoint::copyTo(std::shared_ptr<NyxPoint> point) const {
    if (!point) point = std::make_shared<NyxPoint>();
    point->set_x(x);
    point->set_y(y);
    return point;
}

NyxPoint& NyxPoint::copyFrom(const NyxPoint& point) {
    set_x(point.x);
    set_y(point.y);
    return *this;
}

NyxPoint& NyxPoint::set(double X, double Y) {
    set_x(X);
    set_y(Y);
    return *this;
}

double NyxPoint::set_y(double Y) { return y = Y; }

double NyxPoint::set_x(double X) { return x = X; }

std::string NyxPoint::toString() const {
    return NyxStringUtil::getDebugString({{"x", x}, {"y", y}});
}

namespace {

// Handles of the points shown in place of fields' own, by field. Few fields are ever replaced;
// keeping their handles here keeps every field small. Never destroyed: fields of objects that
// static storage holds may go after any other static.
std::unordered_map<const NyxPointField*, std::shared_ptr<NyxPoint>>& replacements() {
    static auto* table = new std::unordered_map<const NyxPointField*, std::shared_ptr<NyxPoint>>();
    return *table;
}

}  // namespace

NyxPointField::NyxPointField(const nyx::NyxBasic* owner, double X, double Y)
    : _own(X, Y),
      _ownerOffset(owner ? static_cast<int32_t>(reinterpret_cast<const char*>(this) -
                                                reinterpret_cast<const char*>(owner))
                         : NO_OWNER) {}

NyxPointField::~NyxPointField() { dropReplacement(); }

void NyxPointField::dropReplacement() {
    if (!_shown || _shown == &_own) return;
    _shown = nullptr;
    // Out of the table before it goes: releasing it may end objects whose fields use the table.
    auto held = replacements().extract(this);
}

std::shared_ptr<NyxPoint> NyxPointField::handle() const {
    if (!_shown) return nullptr;
    if (_shown != &_own) return replacements().find(this)->second;
    std::shared_ptr<const nyx::NyxBasic> owner;
    if (_ownerOffset != NO_OWNER) {
        const auto* basic =
            reinterpret_cast<const nyx::NyxBasic*>(reinterpret_cast<const char*>(this) - _ownerOffset);
        owner = basic->weak_from_this().lock();
    }
    return std::shared_ptr<NyxPoint>(std::const_pointer_cast<nyx::NyxBasic>(std::move(owner)), _shown);
}

NyxPointField& NyxPointField::operator=(std::shared_ptr<NyxPoint> point) {
    // The field's own point (or one already shown) is not held through a handle: a handle of
    // the own point would keep the owner alive from inside.
    if (point.get() == &_own) {
        reset(_own.x, _own.y);
        return *this;
    }
    if (!point) return *this = nullptr;
    if (point.get() == _shown) return *this;
    dropReplacement();
    _shown = point.get();
    replacements()[this] = std::move(point);
    return *this;
}

NyxPointField& NyxPointField::operator=(std::nullptr_t) {
    dropReplacement();
    _shown = nullptr;
    return *this;
}

void NyxPointField::reset(double X, double Y) {
    dropReplacement();
    _own.set_x(X);
    _own.set_y(Y);
    _shown = &_own;
}

}  // namespace nyx::util
