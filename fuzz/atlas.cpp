// Texture-atlas JSON: any text gives frames or a message, never a crash.
#include "FuzzSupport.h"
#include "nyx/util/loaders/TexturePackerData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::silenceMessages();
    nyx::util::loaders::TexturePackerData atlas("", "");
    atlas.description = "fuzz.json";
    atlas.parseText(fuzz::text(data, size));
    atlas.destroy();
    return 0;
}
