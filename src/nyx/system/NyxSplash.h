#pragma once
// Minimal splash state: hands over to the next state at its first step.
#include "nyx/NyxState.h"
#include "nyx/util/NyxReflect.h"

namespace nyx::system {

class NyxSplash : public NyxState {
public:
    explicit NyxSplash(const util::NyxClass* NextState = nullptr);
    ~NyxSplash() override = default;

    void update() override;
    void destroy() override;

private:
    const util::NyxClass* _nextState;
};

}  // namespace nyx::system
