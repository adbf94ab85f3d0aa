#pragma once

namespace nyx::interfaces {

// Anything that can drop what it holds; after destroy() the object is not used again.
class INyxDestroyable {
public:
    virtual ~INyxDestroyable() = default;
    virtual void destroy() = 0;
};

}  // namespace nyx::interfaces
