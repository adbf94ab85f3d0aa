#pragma once
// A filtering cursor over a group's live storage.
#include <functional>
#include <memory>
#include <vector>

#include "nyx/NyxBasic.h"

namespace nyx::group {

class NyxTypedGroupIterator {
public:
    using Members = std::vector<std::shared_ptr<NyxBasic>>;
    using Filter = std::function<bool(const std::shared_ptr<NyxBasic>&)>;

    Filter _filter;
    size_t _cursor = 0;
    std::shared_ptr<Members> _groupMembers;

    // An absent filter accepts every member.
    explicit NyxTypedGroupIterator(std::shared_ptr<Members> GroupMembers, Filter filter = nullptr)
        : _filter(std::move(filter)), _groupMembers(std::move(GroupMembers)) {}

    // Moves past empty and rejected slots; repeated calls stay on an accepted member.
    bool hasNext() {
        if (!_groupMembers) return false;
        while (_cursor < _groupMembers->size()) {
            const auto& m = (*_groupMembers)[_cursor];
            if (m && (!_filter || _filter(m))) break;
            _cursor++;
        }
        return _cursor < _groupMembers->size();
    }

    std::shared_ptr<NyxBasic> next() { return hasNext() ? (*_groupMembers)[_cursor++] : nullptr; }
};

}  // namespace nyx::group
