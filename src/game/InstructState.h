#pragma once
// The four instruction pages, one a second in a loop; Q (released) bleeds the prompt away
// and, a second later, goes back to the title screen.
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

class InstructState : public nyx::NyxState {
public:
    static constexpr int32_t PAGES = 4;

    std::shared_ptr<nyx::text::NyxText> _text1;
    std::shared_ptr<nyx::NyxSprite> bg;
    std::shared_ptr<nyx::NyxSprite> instructions;
    std::shared_ptr<nyx::group::NyxGroup> particles;
    // Seconds since Q was released.
    double counter = 0;
    // Seconds since the page last changed.
    double instructCounter = 0;
    // The page shown, 1 to 4.
    int32_t screenCount = 1;
    bool ready = false;

    InstructState() = default;
    ~InstructState() override = default;

    static void registerClass();
    // The picture of a page: "assets/images/instructions1.png" for page 1, and so on.
    static std::string pagePath(int32_t page);

    void create() override;
    void update() override;
    void destroy() override;
    virtual void makeGibs(double x, double y);
};

}  // namespace game
