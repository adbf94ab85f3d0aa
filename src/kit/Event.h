#pragma once
// The base event: a type text, the object it was dispatched to and the one whose
// listeners run now, and the propagation controls.
#include <string>

namespace kit {

class EventDispatcher;

// The phase a listener runs in.
namespace EventPhase {
constexpr int CAPTURING_PHASE = 1;
constexpr int AT_TARGET = 2;
constexpr int BUBBLING_PHASE = 3;
}  // namespace EventPhase

class Event {
public:
    static constexpr const char* ACTIVATE = "activate";
    static constexpr const char* ADDED = "added";
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";
    static constexpr const char* CHANGE = "change";
    static constexpr const char* CLOSE = "close";
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* DEACTIVATE = "deactivate";
    static constexpr const char* ENTER_FRAME = "enterFrame";
    static constexpr const char* ID3 = "id3";
    static constexpr const char* MOUSE_LEAVE = "mouseLeave";
    static constexpr const char* REMOVED = "removed";
    static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr const char* RENDER = "render";
    static constexpr const char* RESIZE = "resize";
    static constexpr const char* SOUND_COMPLETE = "soundComplete";

    explicit Event(std::string type, bool bubbles = false, bool cancelable = false);
    virtual ~Event() = default;
    Event(const Event&) = default;
    Event& operator=(const Event&) = default;

    const std::string& get_type() const { return _type; }
    bool get_bubbles() const { return _bubbles; }
    bool get_cancelable() const { return _cancelable; }
    // Valid while the event is being dispatched; null before.
    EventDispatcher* get_target() const { return _target; }
    EventDispatcher* get_currentTarget() const { return _currentTarget; }
    int get_eventPhase() const { return _eventPhase; }

    // Listeners of the current object still run; no further object is visited.
    void stopPropagation() { _stopped = true; }
    // No further listener runs, not even on the current object.
    void stopImmediatePropagation() {
        _stopped = true;
        _stoppedImmediate = true;
    }
    // Only a cancelable event can be prevented.
    void preventDefault() {
        if (_cancelable) _defaultPrevented = true;
    }
    bool isDefaultPrevented() const { return _defaultPrevented; }

    // The event as a derived type, or null when it is not one.
    template <class T>
    T* as() { return dynamic_cast<T*>(this); }

    virtual std::string toString() const;

private:
    friend class EventDispatcher;

    std::string _type;
    bool _bubbles;
    bool _cancelable;
    EventDispatcher* _target = nullptr;
    EventDispatcher* _currentTarget = nullptr;
    int _eventPhase = EventPhase::AT_TARGET;
    bool _stopped = false;
    bool _stoppedImmediate = false;
    bool _defaultPrevented = false;
};

}  // namespace kit
