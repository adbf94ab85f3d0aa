#include "nyx/ui/NyxTypedButton.h"

namespace nyx::ui {

template class NyxTypedButton<NyxSprite>;

template <>
void NyxTypedButton<NyxSprite>::registerClass() {
    auto b = util::NyxReflect::define<NyxTypedButton<NyxSprite>, NyxSprite>("nyx.ui.NyxTypedButton");
    b.factory<double, double>();
    defineButtonMembers(b);
}

}  // namespace nyx::ui
