#pragma once
// A named store of values that outlives the process, over the kit's local shared object.
#include <functional>
#include <memory>
#include <string>

namespace kit {
class SharedObject;
class Value;
}  // namespace kit

namespace nyx::util {

class NyxSave {
public:
    // Results of a flush.
    static constexpr int SUCCESS = 0;
    static constexpr int PENDING = 1;
    static constexpr int ERROR = 2;

    // The bound name; empty when unbound.
    std::string name;
    // The store's data record, shared with the store; null when unbound.
    std::shared_ptr<kit::Value> data;

    NyxSave();
    virtual ~NyxSave() = default;

    virtual bool checkBinding();
    // Tells the callback and, after a close, forgets the store; true only for SUCCESS.
    virtual bool onDone(int Result);
    // Empties the store; false when unbound.
    virtual bool erase();
    // Writes data; false when unbound (the callback is then not told) or not written.
    virtual bool flush(int MinFileSize = 0, std::function<void(bool)> OnComplete = nullptr);
    // Flushes, then forgets the store whatever the result.
    virtual bool close(int MinFileSize = 0, std::function<void(bool)> OnComplete = nullptr);
    // Opens or creates the store of that name; false (and unbound) when the kit cannot.
    virtual bool bind(const std::string& Name);
    // Forgets the store without flushing or clearing it.
    virtual void destroy();

    // Why the last bind or flush failed; empty after one that succeeded.
    const std::string& lastError() const { return _error; }

private:
    std::string _error;
    bool _closeRequested = false;
    std::function<void(bool)> _onComplete;
    std::shared_ptr<kit::SharedObject> _sharedObject;
};

}  // namespace nyx::util
