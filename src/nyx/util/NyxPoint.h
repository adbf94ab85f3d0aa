#pragma once
// A 2-D point with double coordinates. Coordinates are read directly and written
// through the virtual setters, so the mouse and touch classes see every change.
#include <memory>
#include <string>

#include "nyx/interfaces/INyxDestroyable.h"

namespace kit {
class Point;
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

}  // namespace nyx::util
