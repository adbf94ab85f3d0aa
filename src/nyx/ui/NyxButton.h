#pragma once
// The ready-made button: the built-in picture with a text label, 80 pixels wide, centred,
// dark grey in the built-in font.
#include <functional>
#include <optional>
#include <string>

#include "nyx/text/NyxText.h"
#include "nyx/ui/NyxTypedButton.h"

namespace nyx::ui {

class NyxButton : public NyxTypedButton<text::NyxText> {
public:
    static void registerClass();

    // Without a text the button has no label.
    explicit NyxButton(double X = 0, double Y = 0, const std::optional<std::string>& Text = std::nullopt,
                       std::function<void()> OnClick = nullptr);
    ~NyxButton() override = default;

    // Keeps the label as wide as the button.
    void resetHelpers() override;
};

extern template class NyxTypedButton<text::NyxText>;

}  // namespace nyx::ui
