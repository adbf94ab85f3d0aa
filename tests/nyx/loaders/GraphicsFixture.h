#pragma once
// A fresh graphics cache for each test and a scratch asset folder with its own manifest.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kit/Assets.h"
#include "kit/BitmapData.h"
#include "kit/ScratchDir.h"
#include "nyx/NyxG.h"
#include "nyx/system/frontEnds/BitmapFrontEnd.h"

namespace nyxtest {

// Every pixel tells where it was: opaque, red = x, green = y, blue = tag.
inline uint32_t marker(int x, int y, int tag = 0) {
    return 0xFF000000u | (static_cast<uint32_t>(x & 0xFF) << 16) | (static_cast<uint32_t>(y & 0xFF) << 8) |
           static_cast<uint32_t>(tag & 0xFF);
}

inline std::shared_ptr<kit::BitmapData> markedBitmap(int w, int h, int tag = 0) {
    auto b = std::make_shared<kit::BitmapData>(w, h, true, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b->setPixel32(x, y, marker(x, y, tag));
    return b;
}

class GraphicsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        _saved = nyx::NyxG::bitmap;
        nyx::NyxG::bitmap = std::make_shared<nyx::system::frontEnds::BitmapFrontEnd>();
        cache = nyx::NyxG::bitmap.get();
    }
    void TearDown() override {
        nyx::NyxG::bitmap = _saved;
        if (_assetsReplaced) {
            ::testing::internal::CaptureStderr();
            kit::Assets::init();
            ::testing::internal::GetCapturedStderr();
        }
    }

    // Writes the pictures (id -> bitmap) and the texts into the scratch folder and makes the
    // kit read its manifest.
    void useAssets(const std::vector<std::pair<std::string, std::shared_ptr<kit::BitmapData>>>& pictures,
                   const std::vector<std::pair<std::string, std::string>>& texts = {}) {
        std::string manifest;
        for (const auto& [id, bitmap] : pictures) {
            dir.write(id, "");
            ASSERT_TRUE(bitmap->savePNG(dir.file(id)));
            manifest += id + "\n";
        }
        for (const auto& [id, text] : texts) {
            dir.write(id, text);
            manifest += id + "\n";
        }
        dir.write("manifest", manifest);
        _assetsReplaced = true;
        ASSERT_TRUE(kit::Assets::init(dir.file("manifest")));
    }

    ScratchDir dir;
    nyx::system::frontEnds::BitmapFrontEnd* cache = nullptr;

private:
    std::shared_ptr<nyx::system::frontEnds::BitmapFrontEnd> _saved;
    bool _assetsReplaced = false;
};

}  // namespace nyxtest
