#pragma once
// One key of a recorded step: its code and its state on the key-state scale.
#include <cstdint>
#include <memory>
#include <vector>

namespace nyx::system::replay {

class CodeValuePair {
public:
    int32_t value = 0;
    int32_t code = 0;

    explicit CodeValuePair(int32_t Code = 0, int32_t Value = 0) : value(Value), code(Code) {}
    virtual ~CodeValuePair() = default;
};

using CodeValuePairs = std::vector<std::shared_ptr<CodeValuePair>>;

}  // namespace nyx::system::replay
