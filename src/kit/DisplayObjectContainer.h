#pragma once
// A display object holding an ordered list of children, bottom first. Joining or leaving
// the stage dispatches "addedToStage"/"removedFromStage" down the subtree; the child itself
// gets "added"/"removed" (bubbling).
#include <memory>
#include <vector>

#include "kit/InteractiveObject.h"

namespace kit {

class DisplayObjectContainer : public InteractiveObject {
public:
    DisplayObjectContainer() = default;
    ~DisplayObjectContainer() override;

    // Adds on top; a child of another container moves here first. Returns the child.
    // Adding null, the container itself or one of its ancestors raises kit::Error.
    std::shared_ptr<DisplayObject> addChild(const std::shared_ptr<DisplayObject>& child);
    // Inserts at index (0 ... numChildren); out of range raises kit::Error.
    std::shared_ptr<DisplayObject> addChildAt(const std::shared_ptr<DisplayObject>& child, int index);
    // Removes a child of this container; anything else raises kit::Error.
    std::shared_ptr<DisplayObject> removeChild(const std::shared_ptr<DisplayObject>& child);
    std::shared_ptr<DisplayObject> removeChildAt(int index);
    // Removes the children from beginIndex to endIndex, both included (endIndex < 0: the last).
    void removeChildren(int beginIndex = 0, int endIndex = 0x7FFFFFFF);
    // Out of range raises kit::Error.
    std::shared_ptr<DisplayObject> getChildAt(int index) const;
    // The first child of that name, or null.
    std::shared_ptr<DisplayObject> getChildByName(const std::string& name) const;
    // -1 is never returned: a stranger raises kit::Error.
    int getChildIndex(const DisplayObject* child) const;
    int getChildIndex(const std::shared_ptr<DisplayObject>& child) const { return getChildIndex(child.get()); }
    void setChildIndex(const std::shared_ptr<DisplayObject>& child, int index);
    void swapChildren(const std::shared_ptr<DisplayObject>& a, const std::shared_ptr<DisplayObject>& b);
    void swapChildrenAt(int a, int b);
    // True for the container itself and for any descendant.
    bool contains(const DisplayObject* child) const;
    bool contains(const std::shared_ptr<DisplayObject>& child) const { return contains(child.get()); }
    int get_numChildren() const { return static_cast<int>(_children.size()); }

    // False: the children are never mouse targets; a hit on them goes to this container.
    bool get_mouseChildren() const { return _mouseChildren; }
    void set_mouseChildren(bool v) { _mouseChildren = v; }
    bool get_tabChildren() const { return _tabChildren; }
    void set_tabChildren(bool v) { _tabChildren = v; }

    // The children, bottom first (read-only view for walkers).
    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return _children; }

protected:
    void _setStage(Stage* stage) override;
    bool _boundsThrough(const Matrix& m, Rectangle& out) const override;

private:
    void _detach(int index);

    std::vector<std::shared_ptr<DisplayObject>> _children;
    bool _mouseChildren = true;
    bool _tabChildren = true;
};

}  // namespace kit
