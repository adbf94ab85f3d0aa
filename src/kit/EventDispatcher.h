#pragma once
// Listener registry and dispatch with capture, target and bubble phases.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kit/Event.h"

namespace kit {

using Listener = std::function<void(Event&)>;
// Identifies one registration; unique across all dispatchers of the process.
using ListenerId = std::uint64_t;

// Shared-ownership friendly: objects held by std::shared_ptr can reach themselves
// through shared_from_this() (cast to the derived type with std::static_pointer_cast).
class EventDispatcher : public std::enable_shared_from_this<EventDispatcher> {
public:
    EventDispatcher() = default;
    virtual ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // Listeners run by descending priority, equal priorities in registration order.
    // useWeakReference is accepted and ignored: the listener keeps what it captures.
    ListenerId addEventListener(const std::string& type, Listener listener, bool useCapture = false,
                                int priority = 0, bool useWeakReference = false);
    // Removes the registration with that id; unknown ids are ignored.
    void removeEventListener(const std::string& type, ListenerId id);
    // Removes every listener of a type, or of every type when type is empty.
    void removeAllListeners(const std::string& type = "");
    bool hasEventListener(const std::string& type) const;
    // True when this object or an object on the event's path listens to the type.
    bool willTrigger(const std::string& type) const;

    // Runs the capture phase down the parent chain, the target's own listeners, then,
    // for bubbling events, the bubble phase up the chain. Listeners added during the
    // dispatch run from the next dispatch on; removed ones no longer run.
    // Returns false when a listener prevented the default action.
    bool dispatchEvent(Event& event);

    // The next object up the propagation path; display objects return their parent.
    virtual EventDispatcher* eventParent() const { return nullptr; }

private:
    struct Entry {
        ListenerId id;
        Listener fn;
        bool useCapture;
        int priority;
        bool removed = false;
    };
    using EntryList = std::vector<std::shared_ptr<Entry>>;

    // Runs this object's listeners of one kind (capture or not); false when stopped at once.
    void invoke(Event& event, bool capture);

    std::map<std::string, EntryList> _listeners;
};

}  // namespace kit
