/*
 * Checks where NyxButton places its text label and how the label follows the button's pressed
 * state, its picture size and its alpha, using InputFixture to inject a real mouse press. Creating
 * a button by class name through NyxReflect is checked as well.
 */
#include <gtest/gtest.h>

#include <memory>

#include "kit/BitmapData.h"
#include "kit/InputInjector.h"
#include "kit/Input.h"
#include "nyx/input/InputFixture.h"
#include "nyx/system/NyxAssets.h"
#include "nyx/text/NyxText.h"
#include "nyx/ui/NyxButton.h"

namespace {

using nyx::NyxG;
using nyx::ui::NyxButton;

class NyxButtonTest : public nyxtest::InputFixture {
protected:
    // Injects a left-button press at (x, y) and pumps the kit's events so the button sees it on
    // the next step.
    void press(int x, int y) {
        kit::InputInjector::mouseButton(true, kit::InputInjector::BUTTON_LEFT, x, y);
        kit::Lib::input()->pumpEvents();
    }
};

TEST_F(NyxButtonTest, TextLabelSitsInTheFaceAndSinksWhenPressed) {
    auto button = std::make_shared<NyxButton>(100, 50, "Play");
    NyxG::get_state()->add(button);
    auto label = button->label;
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->get_text(), "Play");
    EXPECT_DOUBLE_EQ(label->x, 99);
    EXPECT_DOUBLE_EQ(label->y, 53);
    EXPECT_DOUBLE_EQ(label->get_textField()->get_width(), 80);
    EXPECT_EQ(label->get_alignment(), "center");
    EXPECT_EQ(label->get_font(), nyx::system::NyxAssets::FONT_DEFAULT);
    EXPECT_EQ(label->get_textField()->get_textColor(), 0x333333u);
    EXPECT_DOUBLE_EQ(label->alpha, 0.8);

    // The press at (140, 60) lands inside the button; once pressed, the label drops one pixel and
    // its alpha follows the button's changed alpha.
    button->set_alpha(0.5);
    press(140, 60);
    step();
    EXPECT_EQ(button->status, NyxButton::PRESSED);
    EXPECT_DOUBLE_EQ(label->x, 99);
    EXPECT_DOUBLE_EQ(label->y, 54);
    EXPECT_DOUBLE_EQ(label->alpha, 0.25);
}

TEST_F(NyxButtonTest, WithoutTextThereIsNoLabel) {
    NyxButton button(10, 10);
    EXPECT_EQ(button.label, nullptr);
    EXPECT_DOUBLE_EQ(button.labelOffsets[0]->x, 0);
    EXPECT_DOUBLE_EQ(button.labelOffsets[2]->y, 1);
}

TEST_F(NyxButtonTest, LabelTakesTheWidthOfANewPicture) {
    auto button = std::make_shared<NyxButton>(0, 0, "Wide");
    // An animated 120 × 60 picture cut into 120 × 20 frames gives the label a field 120 wide.
    button->loadGraphic(std::make_shared<kit::BitmapData>(120, 60, true, 0xFF445566), true, false, 120, 20);
    EXPECT_EQ(button->label->frameWidth, 120);
    EXPECT_DOUBLE_EQ(button->label->get_textField()->get_width(), 120);
}

TEST_F(NyxButtonTest, MadeByName) {
    NyxButton::registerClass();
    auto made = std::dynamic_pointer_cast<NyxButton>(
        nyx::util::NyxReflect::resolveClass("nyx.ui.NyxButton")->createInstance({5.0, 6.0, "Go"}));
    ASSERT_NE(made, nullptr);
    EXPECT_DOUBLE_EQ(made->x, 5);
    EXPECT_EQ(made->label->get_text(), "Go");
}

}  // namespace
