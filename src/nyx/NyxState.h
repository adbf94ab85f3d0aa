#pragma once
// One screen of the game: a group of everything it updates and draws, plus the hooks the
// game object calls. A sub-state may be opened on top; requests apply in tryUpdate.
#include <cstdint>
#include <memory>

#include "nyx/group/NyxGroup.h"

namespace nyx {

class NyxSubState;

class NyxState : public nyx::group::NyxGroup {
public:
    static void registerClass();
    bool _requestSubStateReset = false;
    std::shared_ptr<NyxSubState> _requestedSubState;
    std::shared_ptr<NyxSubState> subState;
    bool destroySubStates = true;
    bool persistentDraw = true;
    bool persistentUpdate = false;

    explicit NyxState(int32_t MaxSize = 0);
    ~NyxState() override = default;

    void draw() override;
    void destroy() override;

    // The camera list's background colour (ARGB).
    virtual int32_t set_bgColor(int32_t Value);
    virtual int32_t get_bgColor() const;
    // The per-step entry: own update, then a pending sub-state change or the sub-state's step.
    virtual void tryUpdate();
    virtual void onResize(int32_t Width, int32_t Height);
    virtual void onFocus();
    virtual void onFocusLost();
    // Applies the pending sub-state change at once.
    virtual void resetSubState();
    virtual void closeSubState();
    virtual void openSubState(const std::shared_ptr<NyxSubState>& SubState);
    virtual void create();
};

}  // namespace nyx
