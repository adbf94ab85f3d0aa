#pragma once
// A 2-D point with double coordinates. Coordinates are read directly and written
// through the virtual setters, so the mouse and touch classes see every change.
#include <climits>
#include <cstdint>
#include <memory>
#include <string>

#include "nyx/interfaces/INyxDestroyable.h"

namespace kit {
class Point;
}
namespace nyx {
class NyxBasic;
}

namespace nyx::util {

class NyxRect;

class NyxPoint : public nyx::interfaces::INyxDestroyable {
public:
    double y = 0;
    double x = 0;

    explicit NyxPoint(double X = 0, double Y = 0);
    ~NyxPoint() override = default;

    // Does nothing: the point keeps its values.
    void destroy() override;
    virtual double distanceTo(const NyxPoint& point) const;
    // Edges included.
    virtual bool inNyxRect(const NyxRect& rect) const;
    virtual bool inCoords(double rectX, double rectY, double width, double height) const;
    virtual kit::Point& copyToFlash(kit::Point& flashPoint) const;
    virtual NyxPoint& copyFromFlash(const kit::Point& flashPoint);
    // Without a target a new point is made.
    virtual std::shared_ptr<NyxPoint> copyTo(std::shared_ptr<NyxPoint> point = nullptr) const;
    virtual NyxPoint& copyFrom(const NyxPoint& point);
    virtual NyxPoint& set(double X = 0, double Y = 0);
    virtual double set_y(double Y);
    virtual double set_x(double X);

    virtual std::string toString() const;
};

// A point kept in its owner's memory, read like the shared handle it stands for: `->` reaches
// the point, and converting to std::shared_ptr<NyxPoint> hands out a handle that shares the
// owner's life (through the owner's own control block). Assigning a handle shows that point
// from then on, as a replaced handle would; assigning null empties the field.
// Each step reads these fields, so a field is only its point, the point shown and its distance
// to the owner (40 bytes): the owner is found from that distance, and the rare replacement's
// handle is kept in a side table.
class NyxPointField {
public:
    explicit NyxPointField(const nyx::NyxBasic* owner, double X = 0, double Y = 0);
    ~NyxPointField();
    NyxPointField(const NyxPointField&) = delete;
    NyxPointField& operator=(const NyxPointField&) = delete;

    NyxPoint* operator->() const { return _shown; }
    NyxPoint& operator*() const { return *_shown; }
    NyxPoint* get() const { return _shown; }
    explicit operator bool() const { return _shown != nullptr; }
    // Null when empty; a replacement is handed out as it was given. While no shared handle
    // holds the owner (during its construction, or an owner on the stack) the handle does not
    // keep it alive.
    std::shared_ptr<NyxPoint> handle() const;
    operator std::shared_ptr<NyxPoint>() const { return handle(); }
    NyxPointField& operator=(std::shared_ptr<NyxPoint> point);
    NyxPointField& operator=(std::nullptr_t);
    // Shows the field's own point again, set to (X, Y).
    void reset(double X = 0, double Y = 0);
    // True while the field shows its own point (not a replacement, not null).
    bool holdsOwn() const { return _shown == &_own; }
    // Setters of the shown point. The own point is a plain NyxPoint, so it is written directly;
    // a replacement (perhaps a subclass watching its changes) goes through its virtual setters.
    void setX(double X) {
        if (_shown == &_own) {
            _own.x = X;
        } else {
            _shown->set_x(X);
        }
    }
    void setY(double Y) {
        if (_shown == &_own) {
            _own.y = Y;
        } else {
            _shown->set_y(Y);
        }
    }
    void set(double X, double Y) {
        if (_shown == &_own) {
            _own.x = X;
            _own.y = Y;
        } else {
            _shown->set(X, Y);
        }
    }

    friend bool operator==(const NyxPointField& field, std::nullptr_t) { return !field._shown; }
    friend bool operator==(const NyxPointField& field, const std::shared_ptr<NyxPoint>& point) {
        return field._shown == point.get();
    }

private:
    static constexpr int32_t NO_OWNER = INT32_MIN;

    // Drops the replacement's handle, if any, leaving the field empty.
    void dropReplacement();

    NyxPoint _own;
    // &_own, a replacement (its handle in the side table) or null.
    NyxPoint* _shown = &_own;
    // Bytes from the owner to this field, NO_OWNER without one.
    int32_t _ownerOffset;
};

}  // namespace nyx::util
