/*
 * Keeps a container's ordered child list in step with each child's parent and stage links. Adding
 * takes the child from any old parent, inserts it, sends "added" and passes on the stage. Removing
 * goes through _detach, which sends "removed" and "removedFromStage" and checks the links again
 * after each event, since listeners may move the child. Bad indexes or foreign children raise
 * kit::Error with a message and a code. Bounds cover the children unless a scroll rectangle limits
 * them.
 */
#include "kit/DisplayObjectContainer.h"

#include <algorithm>

#include "kit/Error.h"
#include "kit/Stage.h"

namespace kit {

DisplayObjectContainer::~DisplayObjectContainer() {
    // The parent link does not own, so it is cleared for each remaining child. No events are sent
    // and stage links stay as they are.
    for (auto& c : _children) c->_parent = nullptr;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::addChild(const std::shared_ptr<DisplayObject>& child) {
    // A child already here moves to the last index instead of being added again, and no events are
    // sent.
    if (child && child->_parent == this) {
        setChildIndex(child, get_numChildren() - 1);
        return child;
    }
    return addChildAt(child, get_numChildren());
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::addChildAt(const std::shared_ptr<DisplayObject>& child,
                                                                  int index) {
    if (!child) throw Error("Parameter child must be non-null.", 2007);
    if (index < 0 || index > get_numChildren()) throw Error("The supplied index is out of bounds.", 2006);
    // Walks up from this container, since adding itself or an ancestor would make a cycle.
    for (const DisplayObject* p = this; p; p = p->_parent) {
        if (p == child.get()) throw Error("An object cannot be added as a child of itself or one of its children.", 2150);
    }
    if (child->_parent == this) {
        // The child is already counted, so the index is capped at the last position.
        setChildIndex(child, std::min(index, get_numChildren() - 1));
        return child;
    }
    if (child->_parent) child->_parent->removeChild(child);
    // A listener of "removed" may have put it somewhere again.
    if (child->_parent) child->_parent->removeChild(child);
    // Listeners of "removed" may have changed this list, so the index is capped again.
    index = std::min(index, get_numChildren());
    _children.insert(_children.begin() + index, child);
    child->_parent = this;
    Event added(Event::ADDED, true);
    child->dispatchEvent(added);
    // The stage is passed on only if no "added" listener moved the child elsewhere.
    if (_stage && child->_parent == this) child->_setStage(_stage);
    return child;
}

void DisplayObjectContainer::_detach(int index) {
    // Holds a strong reference so the child lives through its listeners even if they drop it.
    std::shared_ptr<DisplayObject> child = _children[static_cast<std::size_t>(index)];
    Event removed(Event::REMOVED, true);
    child->dispatchEvent(removed);
    if (child->_parent != this) return;  // a listener moved it already
    if (child->_stage) child->_setStage(nullptr);
    // A "removedFromStage" listener may also have moved it.
    if (child->_parent != this) return;
    // Found again by value, not by index, since listeners may have reordered the list.
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it != _children.end()) _children.erase(it);
    child->_parent = nullptr;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChild(const std::shared_ptr<DisplayObject>& child) {
    if (!child) throw Error("Parameter child must be non-null.", 2007);
    if (child->_parent != this) throw Error("The supplied DisplayObject must be a child of the caller.", 2025);
    _detach(getChildIndex(child.get()));
    return child;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChildAt(int index) {
    if (index < 0 || index >= get_numChildren()) throw Error("The supplied index is out of bounds.", 2006);
    std::shared_ptr<DisplayObject> child = _children[static_cast<std::size_t>(index)];
    _detach(index);
    return child;
}

void DisplayObjectContainer::removeChildren(int beginIndex, int endIndex) {
    if (_children.empty()) return;
    // An end out of range means the last child. Example: with 5 children, (1, 99) removes indices
    // 1 to 4.
    if (endIndex < 0 || endIndex >= get_numChildren()) endIndex = get_numChildren() - 1;
    if (beginIndex < 0 || beginIndex > endIndex) throw Error("The supplied index is out of bounds.", 2006);
    // The targets are copied first, because each _detach can change the list and its indexes.
    std::vector<std::shared_ptr<DisplayObject>> doomed(_children.begin() + beginIndex,
                                                       _children.begin() + endIndex + 1);
    for (auto& c : doomed) {
        // Children a listener already moved away are skipped, and each index is looked up fresh.
        if (c->_parent == this) _detach(getChildIndex(c.get()));
    }
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0 || index >= get_numChildren()) throw Error("The supplied index is out of bounds.", 2006);
    return _children[static_cast<std::size_t>(index)];
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildByName(const std::string& name) const {
    for (const auto& c : _children) {
        if (c->get_name() == name) return c;
    }
    return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    for (std::size_t i = 0; i < _children.size(); ++i) {
        if (_children[i].get() == child) return static_cast<int>(i);
    }
    // Null or foreign pointers throw here, which is the only membership check setChildIndex and
    // swapChildren get.
    throw Error("The supplied DisplayObject must be a child of the caller.", 2025);
}

void DisplayObjectContainer::setChildIndex(const std::shared_ptr<DisplayObject>& child, int index) {
    const int from = getChildIndex(child.get());
    // erase then insert moves the child to any existing position. Example: [A, B, C] with A moved
    // to 2 gives [B, C, A].
    if (index < 0 || index >= get_numChildren()) throw Error("The supplied index is out of bounds.", 2006);
    _children.erase(_children.begin() + from);
    _children.insert(_children.begin() + index, child);
}

void DisplayObjectContainer::swapChildren(const std::shared_ptr<DisplayObject>& a,
                                          const std::shared_ptr<DisplayObject>& b) {
    swapChildrenAt(getChildIndex(a.get()), getChildIndex(b.get()));
}

void DisplayObjectContainer::swapChildrenAt(int a, int b) {
    if (a < 0 || b < 0 || a >= get_numChildren() || b >= get_numChildren())
        throw Error("The supplied index is out of bounds.", 2006);
    // Equal indexes leave the list unchanged.
    std::swap(_children[static_cast<std::size_t>(a)], _children[static_cast<std::size_t>(b)]);
}

bool DisplayObjectContainer::contains(const DisplayObject* child) const {
    // Walks up from child, so the container counts as containing itself, and null gives false.
    for (const DisplayObject* p = child; p; p = p->_parent) {
        if (p == this) return true;
    }
    return false;
}

void DisplayObjectContainer::_setStage(Stage* stage) {
    if (_stage == stage) return;
    auto self = weak_from_this().lock();
    DisplayObject::_setStage(stage);
    // A listener that changed the stage again made its own call, so this one stops and children
    // don't get the stale stage.
    if (_stage != stage) return;  // a listener changed it again
    // Iterates a copy, because listeners can add or remove children during the walk.
    const auto copy = _children;
    for (const auto& c : copy) {
        // Children removed by an earlier listener are skipped.
        if (c->_parent == this) c->_setStage(stage);
    }
}

bool DisplayObjectContainer::_boundsThrough(const Matrix& m, Rectangle& out) const {
    // With a scroll rectangle only that rectangle counts, and children outside it add nothing.
    if (get_scrollRect()) return DisplayObject::_boundsThrough(m, out);
    bool any = DisplayObject::_boundsThrough(m, out);
    for (const auto& c : _children) {
        // The child's space is mapped to this space and then through m, so nested bounds end in
        // the target space.
        Matrix cm = c->fullMatrix();
        cm.concat(m);
        Rectangle r;
        if (!c->_boundsThrough(cm, r)) continue;
        // The first bounds found start the union, so empty content doesn't drag the box to the
        // origin.
        out = any ? out.union_(r) : r;
        any = true;
    }
    return any;
}

}  // namespace kit
