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

        // The pixel scaled to the view; c is a negative zero.
        appendRecord(*item, _point->x, _point->y, camera->width, 0, -0.0, camera->height, alpha);
    }
}

void NyxBGSprite::registerClass() {
    util::NyxReflect::define<NyxBGSprite, NyxSprite>("nyx.system.NyxBGSprite").factory<>().done();
}

}  // namespace nyx::system
