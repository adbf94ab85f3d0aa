#pragma once
// One node of the singly linked object lists of the quad tree. Nodes live for one overlap
// pass and come from, and go back to, a static free list.
#include <cstdint>
#include <memory>

namespace nyx {
class NyxObject;
}

namespace nyx::system {

class NyxList : public std::enable_shared_from_this<NyxList> {
public:
    // Pool size and first free node (chained through next).
    static int32_t _NUM_CACHED_NYX_LIST;
    static std::shared_ptr<NyxList> _cachedListsHead;

    // Null only in a fresh list's single node.
    std::shared_ptr<NyxObject> object;
    std::shared_ptr<NyxList> next;
    bool exists = true;

    NyxList() = default;
    virtual ~NyxList();
    NyxList(const NyxList&) = delete;
    NyxList& operator=(const NyxList&) = delete;

    // The first pooled node, or a new one; empty and in use.
    static std::shared_ptr<NyxList> recycle();
    // Drops every pooled node.
    static void clearCache();

    // Returns this node and every node after it to the pool; nothing when already returned.
    // The node must be held by a shared handle (recycle gives one).
    virtual void destroy();
};

}  // namespace nyx::system
