#include "nyx/system/NyxList.h"

#include <utility>

#include "nyx/NyxObject.h"

namespace nyx::system {

int32_t NyxList::_NUM_CACHED_NYX_LIST = 0;
std::shared_ptr<NyxList> NyxList::_cachedListsHead;

NyxList::~NyxList() {
    // Unlinks a long chain one node at a time instead of one nested destructor per node.
    std::shared_ptr<NyxList> n = std::move(next);
    while (n && n.use_count() == 1) n = std::move(n->next);
}

std::shared_ptr<NyxList> NyxList::recycle() {
    if (_cachedListsHead) {
        std::shared_ptr<NyxList> list = std::move(_cachedListsHead);
        _cachedListsHead = std::move(list->next);
        list->exists = true;
        _NUM_CACHED_NYX_LIST--;
        return list;
    }
    return std::make_shared<NyxList>();
}

void NyxList::clearCache() {
    std::shared_ptr<NyxList> n = std::move(_cachedListsHead);
    while (n) {
        n->object.reset();
        n = std::move(n->next);
    }
    _NUM_CACHED_NYX_LIST = 0;
}

void NyxList::destroy() {
    if (!exists) return;
    // The chain goes back from its end, so the pool ends up linked in the list's own order;
    // done as one walk rather than one nested call per node.
    NyxList* last = this;
    for (NyxList* n = this; n && n->exists; n = n->next.get()) {
        n->object.reset();
        n->exists = false;
        _NUM_CACHED_NYX_LIST++;
        last = n;
    }
    // A node already returned ends the walk: it stays where it is in the pool.
    last->next = std::move(_cachedListsHead);
    _cachedListsHead = shared_from_this();
}

}  // namespace nyx::system
