#include "nyx/util/NyxSave.h"

#include "kit/Error.h"
#include "kit/SharedObject.h"

namespace nyx::util {

bool NyxSave::bind(const std::string& Name) {
    destroy();
    name = Name;
    try {
        _sharedObject = kit::SharedObject::getLocal(Name);
    } catch (const kit::Error&) {
        return false;
    }
    data = _sharedObject->get_data();
    return true;
}

bool NyxSave::flush(int MinFileSize) {
    if (!_sharedObject) return false;
    try {
        return _sharedObject->flush(MinFileSize) == kit::SharedObjectFlushStatus::FLUSHED;
    } catch (const kit::Error&) {
        return false;
    }
}

void NyxSave::destroy() {
    _sharedObject = nullptr;
    name.clear();
    data = nullptr;
}

}  // namespace nyx::util
