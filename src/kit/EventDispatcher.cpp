/*
 * Keeps each object's listeners per type, in priority order, and runs them in three phases along
 * the eventParent chain. addEventListener gives each registration an id and sorts it into its
 * type's list. Removal flags the entry as well as erasing it, so a dispatch already walking its
 * own copy of the list skips it. dispatchEvent resets the event's flags and collects the ancestors
 * before any listener runs. It then calls invoke for capture listeners from the top ancestor down,
 * for the target's own listeners, and, if the event bubbles, for the ancestors' listeners from the
 * parent up.
 */
#include "kit/EventDispatcher.h"

#include <algorithm>

namespace kit {

namespace {
// Shared by every dispatcher and starting at 1, so a registration never gets id 0.
ListenerId nextListenerId = 1;
}

EventDispatcher::~EventDispatcher() = default;

ListenerId EventDispatcher::addEventListener(const std::string& type, Listener listener, bool useCapture,
                                             int priority, bool /*useWeakReference*/) {
    ListenerId id = nextListenerId++;
    // A null listener still consumes an id but is not stored, so removing that id later does
    // nothing.
    if (!listener) return id;
    auto entry = std::make_shared<Entry>(Entry{id, std::move(listener), useCapture, priority});
    EntryList& list = _listeners[type];
    // After every entry of the same or a higher priority, so equal priorities keep their order.
    auto at = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e->priority < priority; });
    // For example, with priorities [5, 0, 0], a new 0 finds no lower entry and goes last, giving
    // [5, 0, 0, 0]; a new 3 goes before the first 0.
    list.insert(at, std::move(entry));
    return id;
}

void EventDispatcher::removeEventListener(const std::string& type, ListenerId id) {
    auto found = _listeners.find(type);
    if (found == _listeners.end()) return;
    EntryList& list = found->second;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if ((*it)->id == id) {
            // A dispatch in progress holds its own copy of the list; the flag stops it there.
            (*it)->removed = true;
            list.erase(it);
            break;
        }
    }
    // A type whose last listener is removed is erased from the map.
    if (list.empty()) _listeners.erase(found);
}

void EventDispatcher::removeAllListeners(const std::string& type) {
    for (auto it = _listeners.begin(); it != _listeners.end();) {
        // An empty type matches every key, which empties the whole map.
        if (type.empty() || it->first == type) {
            // Entries are flagged before they are erased, for the same reason as in
            // removeEventListener.
            for (auto& e : it->second) e->removed = true;
            it = _listeners.erase(it);
        } else {
            ++it;
        }
    }
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    auto found = _listeners.find(type);
    return found != _listeners.end() && !found->second.empty();
}

bool EventDispatcher::willTrigger(const std::string& type) const {
    // Checks this object and then each eventParent. It does not look at whether a listener is
    // capture-only or whether the event would bubble.
    for (const EventDispatcher* d = this; d; d = d->eventParent()) {
        if (d->hasEventListener(type)) return true;
    }
    return false;
}

void EventDispatcher::invoke(Event& event, bool capture) {
    auto found = _listeners.find(event.get_type());
    if (found == _listeners.end()) return;
    // A copy: listeners may add or remove listeners (or drop this object's last owner).
    EntryList snapshot = found->second;
    // Keeps this object alive until the loop ends; the pointer is null when no shared_ptr owns the
    // object.
    auto keepAlive = weak_from_this().lock();
    event._currentTarget = this;
    for (const auto& entry : snapshot) {
        // Capture listeners run only in the capture pass; all others run at the target or while
        // bubbling.
        if (entry->removed || entry->useCapture != capture) continue;
        entry->fn(event);
        // After stopPropagation alone, the rest of this object's listeners still run; the callers
        // check _stopped before moving to the next object.
        if (event._stoppedImmediate) return;
    }
}

bool EventDispatcher::dispatchEvent(Event& event) {
    event._target = this;
    // Resetting these flags lets the same Event object be dispatched again.
    event._stopped = false;
    event._stoppedImmediate = false;
    event._defaultPrevented = false;

    // The path is fixed before any listener runs.
    std::vector<std::shared_ptr<EventDispatcher>> holds;
    std::vector<EventDispatcher*> ancestors;
    for (EventDispatcher* p = eventParent(); p; p = p->eventParent()) {
        ancestors.push_back(p);
        // lock() gives null for an ancestor that no shared_ptr owns; the raw pointer is still
        // visited.
        holds.push_back(p->weak_from_this().lock());
    }
    auto self = weak_from_this().lock();

    event._eventPhase = EventPhase::CAPTURING_PHASE;
    // Walking the ancestors in reverse lets the topmost one capture first.
    for (auto it = ancestors.rbegin(); it != ancestors.rend() && !event._stopped; ++it) {
        (*it)->invoke(event, true);
    }
    // If a capture listener stopped propagation, the target's own listeners do not run.
    if (!event._stopped) {
        event._eventPhase = EventPhase::AT_TARGET;
        invoke(event, false);
    }
    // The loop condition checks _stopped, so a stop at the target also ends the bubble pass.
    if (event._bubbles) {
        event._eventPhase = EventPhase::BUBBLING_PHASE;
        for (auto it = ancestors.begin(); it != ancestors.end() && !event._stopped; ++it) {
            (*it)->invoke(event, false);
        }
    }
    // Only currentTarget is cleared; target and eventPhase keep their last values.
    event._currentTarget = nullptr;
    // Returns true unless a listener of a cancelable event called preventDefault.
    return !event._defaultPrevented;
}

}  // namespace kit
