#include "nyx/system/NyxBGSprite.h"

#include "nyx/NyxCamera.h"
#include "nyx/NyxG.h"
#include "nyx/system/frontEnds/BitmapFrontEnd.h"
#include "nyx/system/frontEnds/CameraFrontEnd.h"
#include "nyx/system/layer/DrawStackItem.h"
#include "nyx/system/layer/frames/NyxFrame.h"
#include "nyx/util/NyxPoint.h"

namespace nyx::system {

NyxBGSprite::NyxBGSprite() : NyxSprite(0, 0) {
    makeGraphic(1, 1, 0, true, NyxG::bitmap->getUniqueKey("bg_graphic_"));
    scrollFactor->set();
}

void NyxBGSprite::draw() {
    if (!cameras && NyxG::cameras) cameras = NyxG::cameras->list;
    // Without a picture or a frame there is no tile to draw.
    if (!cameras || !cachedGraphics || !frame) return;
    const size_t n = cameras->size();
    for (size_t i = 0; i < n && i < cameras->size(); i++) {
        const auto& camera = (*cameras)[i];
        if (!camera || !camera->visible || !camera->exists) continue;
        const auto item = camera->getDrawStackItem(cachedGraphics, isColored, _blendInt);
        if (!item) continue;
        _point->set(camera->width * 0.5, camera->height * 0.5);

        const int32_t size = isColored ? layer::DrawStackItem::RECORD_SIZE_COLORED : layer::DrawStackItem::RECORD_SIZE;
        auto& data = item->drawData;
        const size_t at = static_cast<size_t>(item->position);
        if (data.size() < at + static_cast<size_t>(size)) data.resize(at + static_cast<size_t>(size));
        double* out = data.data() + at;
        *out++ = _point->x;
        *out++ = _point->y;
        *out++ = frame->tileID;
        *out++ = camera->width;
        *out++ = 0;
        *out++ = -0.0;
        *out++ = camera->height;
        if (isColored) {
            *out++ = _red;
            *out++ = _green;
            *out++ = _blue;
        }
        *out = alpha;
        item->position += size;
    }
}

namespace {
const bool _reflected =
    util::NyxReflect::define<NyxBGSprite, NyxSprite>("nyx.system.NyxBGSprite").factory<>().done();
}  // namespace

}  // namespace nyx::system
