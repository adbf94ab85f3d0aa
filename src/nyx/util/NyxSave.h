#pragma once
// Minimal save slot over the kit's local shared object.
#include <memory>
#include <string>

namespace kit {
class SharedObject;
class Value;
}  // namespace kit

namespace nyx::util {

class NyxSave {
public:
    std::shared_ptr<kit::Value> data;
    std::string name;

    NyxSave() = default;
    virtual ~NyxSave() = default;

    // Attaches the slot to the shared object of that name; false when it cannot be opened.
    virtual bool bind(const std::string& Name);
    // Writes the data; false when there is no store or writing failed.
    virtual bool flush(int MinFileSize = 0);
    virtual void destroy();

private:
    std::shared_ptr<kit::SharedObject> _sharedObject;
};

}  // namespace nyx::util
