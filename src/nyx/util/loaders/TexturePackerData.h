#pragma once
// A texture atlas: a picture asset plus a JSON description whose "frames" array lists the
// rectangles in it.
#include <memory>
#include <string>
#include <vector>

#include "kit/BitmapData.h"
#include "nyx/interfaces/INyxDestroyable.h"
#include "nyx/util/loaders/TextureAtlasFrame.h"

namespace nyx::util::loaders {

class TexturePackerData : public interfaces::INyxDestroyable {
public:
    // Larger frame or source sizes are refused: no atlas picture side is that long.
    static constexpr int MAX_FRAME_SIZE = 8192;

    std::shared_ptr<kit::BitmapData> asset;
    // Asset id of the JSON text.
    std::string description;
    // Asset id of the picture.
    std::string assetName;
    std::vector<std::shared_ptr<TextureAtlasFrame>> frames;

    // Parses at once.
    TexturePackerData(std::string description, std::string assetName);
    ~TexturePackerData() override = default;

    void destroy() override;
    // Reads the description once; an entry that is malformed or has negative or absurd sizes
    // is skipped with a message on stderr.
    virtual void parseData();
    // The same parse from JSON text already at hand.
    void parseText(const std::string& json);
};

}  // namespace nyx::util::loaders
