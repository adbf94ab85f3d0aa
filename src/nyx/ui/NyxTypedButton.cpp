/*
 * Registers the plain-sprite button as "nyx.ui.NyxTypedButton", built from an x and a y, with the
 * shared button members, and instantiates that class here.
 */
#include "nyx/ui/NyxTypedButton.h"

namespace nyx::ui {

template <>
void NyxTypedButton<NyxSprite>::registerClass() {
    auto b = util::NyxReflect::define<NyxTypedButton<NyxSprite>, NyxSprite>("nyx.ui.NyxTypedButton");
    b.factory<double, double>();
    defineButtonMembers(b);
}

template class NyxTypedButton<NyxSprite>;

}  // namespace nyx::ui
