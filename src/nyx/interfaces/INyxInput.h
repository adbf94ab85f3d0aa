#pragma once
// The interface of every input device.
#include "nyx/interfaces/INyxDestroyable.h"

namespace nyx::interfaces {

class INyxInput : public INyxDestroyable {
public:
    ~INyxInput() override = default;
    void destroy() override = 0;
    virtual void onFocusLost() = 0;
    virtual void onFocus() = 0;
    virtual void update() = 0;
    virtual void reset() = 0;
};

}  // namespace nyx::interfaces
