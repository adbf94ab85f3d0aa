/*
 * Builds the ready-made button: the typed button given a text label, which the constructor
 * creates, shifts per status and fades to the status alpha. resetHelpers keeps the label as wide
 * as the button. Registration adds a script factory and the shared button members.
 */
#include "nyx/ui/NyxButton.h"

#include <utility>

#include "kit/Num.h"

namespace nyx::ui {

// Instantiated here; the header declares the instantiation extern.
template class NyxTypedButton<text::NyxText>;

void NyxButton::registerClass() {
    auto b = util::NyxReflect::define<NyxButton, NyxSprite>("nyx.ui.NyxButton");
    b.factory([](const util::DynamicArray& args) -> std::shared_ptr<util::Reflectable> {
        // Missing arguments read as null: a null x or y becomes 0, and a null text leaves the
        // button without a label.
        auto arg = [&](size_t i) { return i < args.size() ? args[i] : util::Dynamic(); };
        std::optional<std::string> text;
        if (!arg(2).isNull()) text = arg(2).toString();
        return std::make_shared<NyxButton>(arg(0).isNull() ? 0 : arg(0).asFloat(),
                                           arg(1).isNull() ? 0 : arg(1).asFloat(), text);
    });
    defineButtonMembers(b);
}

NyxButton::NyxButton(double X, double Y, const std::optional<std::string>& Text, std::function<void()> OnClick)
    : NyxTypedButton(X, Y, Text, std::move(OnClick)) {
    if (!Text) return;
    // Every status offset moves 1 left and 3 down, so the pressed offset (0,1) becomes (-1,4).
    for (const auto& labelOffset : labelOffsets) labelOffset->set(labelOffset->x - 1, labelOffset->y + 3);
    label = std::make_shared<text::NyxText>(X + labelOffsets[0]->x, Y + labelOffsets[0]->y, 80, *Text);
    label->setFormat(std::nullopt, 8, 0x333333, "center");
    const bool listed = status >= 0 && static_cast<size_t>(status) < labelAlphas.size();
    // The label takes the plain alpha of its status (0.8 when normal), not multiplied by the
    // button's alpha as set_status does.
    label->set_alpha(listed ? labelAlphas[static_cast<size_t>(status)] : 0);
}

void NyxButton::resetHelpers() {
    NyxTypedButton::resetHelpers();
    if (!label) return;
    // The button's width is converted to a whole number for the label.
    const int32_t labelWidth = kit::toInt(get_width());
    label->frameWidth = labelWidth;
    label->set_width(labelWidth);
    label->set_size(label->get_size());
}

}  // namespace nyx::ui
