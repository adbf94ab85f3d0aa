#pragma once
// The camera tests' clean engine with one 100 x 100 camera at zoom 1 as NyxG::camera and the only listed
// camera; pictures whose pixels tell where they are; the records a camera received.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "kit/BitmapData.h"
#include "kit/Graphics.h"
#include "kit/Render.h"
#include "kit/Resources.h"
#include "nyx/NyxCamera.h"
#include "nyx/NyxG.h"
#include "nyx/NyxSprite.h"
#include "nyx/camera/CameraFixture.h"
#include "nyx/loaders/GraphicsFixture.h"
#include "nyx/system/frontEnds/BitmapFrontEnd.h"
#include "nyx/system/frontEnds/CameraFrontEnd.h"
#include "nyx/system/layer/DrawStackItem.h"
#include "nyx/system/layer/TileSheetExt.h"

namespace nyxtest {

class SpriteFixture : public CameraFixture {
protected:
    void SetUp() override {
        nyxRegisterEmbeddedResources();
        CameraFixture::SetUp();
        camera = std::make_shared<nyx::NyxCamera>(0, 0, 100, 100, 1);
        nyx::NyxG::camera = camera;
        nyx::NyxG::cameras->list->clear();
        nyx::NyxG::cameras->list->push_back(camera);
    }

    // A sprite showing a w x h picture of marker pixels, whole (one frame) or cut into frames.
    static std::shared_ptr<nyx::NyxSprite> marked(int w, int h, bool animated = false, int fw = 0, int fh = 0,
                                                  bool reverse = false) {
        auto s = std::make_shared<nyx::NyxSprite>();
        s->loadGraphic(markedBitmap(w, h), animated, reverse, fw, fh);
        return s;
    }

    // Everything written into the camera's batches this frame, batch after batch.
    static std::vector<double> records(const nyx::NyxCamera& cam) {
        std::vector<double> out;
        for (auto* item = cam._headOfDrawStack.get(); item; item = item->next.get()) {
            out.insert(out.end(), item->drawData.begin(), item->drawData.begin() + item->position);
        }
        return out;
    }

    // Draws the sprites into a fresh frame of the camera and renders its canvas off-screen
    // into a w x h bitmap of transparent black.
    std::shared_ptr<kit::BitmapData> renderFrame(const std::vector<std::shared_ptr<nyx::NyxSprite>>& sprites,
                                                 int w = 100, int h = 100) {
        camera->clearDrawStack();
        camera->canvas->get_graphics().clear();
        for (const auto& s : sprites) s->draw();
        camera->render();
        auto target = std::make_shared<kit::BitmapData>(w, h, true, 0);
        kit::renderToBitmap(*camera->canvas, *target);
        return target;
    }

    std::shared_ptr<nyx::NyxCamera> camera;
};

}  // namespace nyxtest
