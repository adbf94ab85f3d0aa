#pragma once
// The title screen: background, a bobbing and bleeding title card and two prompts. SPACE
// (released) bleeds its prompt away and, a second later, starts a match; Q does the same for
// the instruction pages.
#include <cstdint>
#include <memory>

#include "nyx/NyxState.h"
#include "nyx/group/NyxGroup.h"

namespace nyx {
class NyxSprite;
}
namespace nyx::text {
class NyxText;
}

namespace game {

class MenuState : public nyx::NyxState {
public:
    std::shared_ptr<nyx::text::NyxText> _text1;
    std::shared_ptr<nyx::text::NyxText> _text2;
    std::shared_ptr<nyx::NyxSprite> bg;
    std::shared_ptr<nyx::NyxSprite> title;
    std::shared_ptr<nyx::group::NyxGroup> particles;
    // Seconds since a prompt key was released.
    double counter = 0;
    // Seconds since the title card last moved.
    double titleCounter = 0;
    // Phase of the title card's bob, 1 to 4 once running.
    int32_t moveCount = 0;
    bool pReady = false;
    bool qReady = false;

    MenuState() = default;
    ~MenuState() override = default;

    // Registers the class under its name, so the engine can make it from its class value.
    static void registerClass();

    void create() override;
    void update() override;
    void destroy() override;
    virtual void makeGibs(double x, double y);

    // What the title and instruction screens share.
    // One blood particle at (x, y), then up to five more, each less likely than the last.
    static void addGibs(nyx::group::NyxGroup& particles, double x, double y);
    // Hides a prompt and bleeds it away: one burst per pixel column along its top.
    static void bleedPrompt(nyx::text::NyxText& prompt, nyx::group::NyxGroup& particles);
    // The full-screen background both screens show, scaled down by the zoom.
    static std::shared_ptr<nyx::NyxSprite> makeBackground();
    // Particles never die on these screens; those that fell below the world are dropped, so
    // a screen left open costs no more with time.
    static void dropFallen(nyx::group::NyxGroup& particles);
};

}  // namespace game
