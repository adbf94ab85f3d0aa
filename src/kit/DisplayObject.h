#pragma once
// The base of everything on the display list: position, scale, rotation, opacity, colour
// transform, blend mode, scroll rectangle, and the conversions between coordinate spaces.
// Display objects are always held by std::shared_ptr; the parent link does not own.
#include <memory>
#include <optional>
#include <string>

#include "kit/BlendMode.h"
#include "kit/EventDispatcher.h"
#include "kit/Matrix.h"
#include "kit/Point.h"
#include "kit/Rectangle.h"
#include "kit/Transform.h"

namespace kit {

class DisplayObjectContainer;
class Stage;
class RenderCollector;
struct RenderState;

class DisplayObject : public EventDispatcher {
public:
    DisplayObject();
    ~DisplayObject() override;

    double get_x() const { return _x; }
    void set_x(double v) { _x = v; }
    double get_y() const { return _y; }
    void set_y(double v) { _y = v; }
    double get_scaleX() const { return _scaleX; }
    void set_scaleX(double v) { _scaleX = v; }
    double get_scaleY() const { return _scaleY; }
    void set_scaleY(double v) { _scaleY = v; }
    // Degrees, clockwise on the screen; kept within -180 ... 180.
    double get_rotation() const { return _rotation; }
    void set_rotation(double degrees);
    // Multiplies the opacity of the object and its children; not clamped here.
    double get_alpha() const { return _alpha; }
    void set_alpha(double v) { _alpha = v; }
    bool get_visible() const { return _visible; }
    void set_visible(bool v) { _visible = v; }
    const std::string& get_name() const { return _name; }
    void set_name(const std::string& v) { _name = v; }
    BlendMode get_blendMode() const { return _blendMode; }
    void set_blendMode(BlendMode v) { _blendMode = v; }

    // Shows only this rectangle of the content, placed at the object's origin.
    const std::optional<Rectangle>& get_scrollRect() const { return _scrollRect; }
    void set_scrollRect(const std::optional<Rectangle>& r) { _scrollRect = r; }

    Transform& get_transform() { return _transform; }
    const Transform& get_transform() const { return _transform; }
    // The object's matrix in its parent's space, from x, y, scale and rotation.
    Matrix getLocalMatrix() const;

    DisplayObjectContainer* get_parent() const { return _parent; }
    // The stage while the object is on it, else null.
    Stage* get_stage() const { return _stage; }
    // The top of the tree the object is in (the stage when on it); the object itself when alone.
    DisplayObject* get_root();

    // The bounds in the parent's space; setting them rescales (no effect on empty content).
    double get_width() const;
    void set_width(double v);
    double get_height() const;
    void set_height(double v);

    // The bounds of the object and its children in targetCoordinateSpace (null: own space).
    Rectangle getBounds(const DisplayObject* targetCoordinateSpace) const;
    // Same as getBounds; strokes are counted alike.
    Rectangle getRect(const DisplayObject* targetCoordinateSpace) const { return getBounds(targetCoordinateSpace); }

    // Converts between the stage's space and the object's own.
    Point globalToLocal(const Point& p) const;
    Point localToGlobal(const Point& p) const;
    // The pointer position in the object's own space (from the stage's last pointer position).
    double get_mouseX() const;
    double get_mouseY() const;

    // Stage point against the bounds, or (shapeFlag) against the drawn content.
    bool hitTestPoint(double x, double y, bool shapeFlag = false) const;
    bool hitTestObject(const DisplayObject& other) const;
    // Whether the object or a visible descendant draws over the point of the object's space.
    bool hitTestShapeLocal(double x, double y) const;

    EventDispatcher* eventParent() const override;

    // --- Extension points for objects that draw (shapes, bitmaps, text) ---
    // Appends the draw commands of the object's own content (children are walked separately).
    virtual void collectContent(RenderCollector& /*out*/, const RenderState& /*state*/) const {}
    // The bounds of the object's own content in its own space; false when it has none.
    virtual bool contentBounds(Rectangle& /*out*/) const { return false; }
    // Whether the drawn content covers the point of the object's own space.
    virtual bool hitTestContent(double /*localX*/, double /*localY*/) const { return false; }

    // The object's space to the top of its tree.
    Matrix concatenatedMatrix() const;
    // The object's space to its parent's: the scroll rectangle's shift, then getLocalMatrix().
    // The object's space is that of its content: with a scroll rectangle (x, y, w, h) the part
    // (x, y) ... (x + w, y + h) of it is shown.
    Matrix fullMatrix() const;

protected:
    friend class DisplayObjectContainer;
    friend class Stage;
    // Sets the stage link of this object (and, in containers, of its children), dispatching
    // "addedToStage"/"removedFromStage" as it changes.
    virtual void _setStage(Stage* stage);
    // Bounds of the whole object (content and children) transformed by m, own space to
    // target space; false when there is nothing.
    virtual bool _boundsThrough(const Matrix& m, Rectangle& out) const;

    DisplayObjectContainer* _parent = nullptr;
    Stage* _stage = nullptr;

private:
    double _x = 0, _y = 0, _scaleX = 1, _scaleY = 1, _rotation = 0, _alpha = 1;
    bool _visible = true;
    std::string _name;
    BlendMode _blendMode = BlendMode::NORMAL;
    std::optional<Rectangle> _scrollRect;
    Transform _transform;
};

// The axis-aligned bounds of r transformed by m.
Rectangle transformRect(const Matrix& m, const Rectangle& r);

}  // namespace kit
