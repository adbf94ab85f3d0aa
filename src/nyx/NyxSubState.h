#pragma once
// A state opened on top of another, drawn over a background of its own colour.
#include <cstdint>
#include <functional>
#include <memory>

#include "nyx/NyxState.h"

namespace nyx::system {
class NyxBGSprite;
}

namespace nyx {

class NyxSubState : public NyxState {
public:
    static void registerClass();
    bool _created = false;
    int32_t _bgColor = 0;
    std::shared_ptr<NyxState> _parentState;
    std::shared_ptr<nyx::system::NyxBGSprite> _bgSprite;
    std::function<void()> closeCallback;

    explicit NyxSubState(int32_t BGColor = 0);
    ~NyxSubState() override;

    void draw() override;
    void destroy() override;
    // Writes the colour into the background sprite's pixel (0, 0), alpha included.
    int32_t set_bgColor(int32_t Value) override;
    int32_t get_bgColor() const override;
    // Asks the parent to close this sub-state; nothing when never installed.
    virtual void close();
};

}  // namespace nyx
