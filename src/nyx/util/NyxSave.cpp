/*
 * Binds to a named local shared object of the kit, reports each flush result through one stored
 * callback and keeps the text of the last failure. erase and flush do nothing until bind has
 * succeeded. close is flush plus a request that onDone forget the store once the callback has been
 * told.
 */
#include "nyx/util/NyxSave.h"

#include "kit/Error.h"
#include "kit/SharedObject.h"

namespace nyx::util {

// Starts in the unbound state that destroy leaves.
NyxSave::NyxSave() { destroy(); }

bool NyxSave::checkBinding() { return _sharedObject != nullptr; }

bool NyxSave::onDone(int Result) {
    // PENDING counts as failure for the callback.
    if (_onComplete) _onComplete(Result == SUCCESS);
    if (_closeRequested) destroy();
    return Result == SUCCESS;
}

bool NyxSave::erase() {
    if (!checkBinding()) return false;
    _sharedObject->clear();
    return true;
}

bool NyxSave::flush(int MinFileSize, std::function<void(bool)> OnComplete) {
    if (!checkBinding()) {
        // An earlier error text is kept rather than overwritten.
        if (_error.empty()) _error = "no store is bound";
        return false;
    }
    _onComplete = std::move(OnComplete);
    kit::SharedObjectFlushStatus status;
    try {
        status = _sharedObject->flush(MinFileSize);
    } catch (const kit::Error& e) {
        _error = e.what();
        return onDone(ERROR);
    }
    const bool flushed = status == kit::SharedObjectFlushStatus::FLUSHED;
    _error = flushed ? "" : "the store did not confirm the write";
    return onDone(flushed ? SUCCESS : PENDING);
}

bool NyxSave::close(int MinFileSize, std::function<void(bool)> OnComplete) {
    _closeRequested = true;
    return flush(MinFileSize, std::move(OnComplete));
}

bool NyxSave::bind(const std::string& Name) {
    // The old store is dropped first, so a failed bind never leaves it bound.
    destroy();
    name = Name;
    try {
        _sharedObject = kit::SharedObject::getLocal(name);
    } catch (const kit::Error& e) {
        // Clears the name set above.
        destroy();
        _error = e.what();
        return false;
    }
    _error.clear();
    data = _sharedObject->get_data();
    return true;
}

void NyxSave::destroy() {
    _sharedObject = nullptr;
    name.clear();
    data = nullptr;
    _onComplete = nullptr;
    _closeRequested = false;
}

}  // namespace nyx::util
