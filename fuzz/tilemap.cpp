// Tilemap CSV: any text loads as a map or raises the engine's error, within bounded memory.
// The first byte picks the auto-tiling mode.
#include <cstdlib>

#include "FuzzSupport.h"
#include "kit/BitmapData.h"
#include "kit/Error.h"
#include "kit/Resources.h"
#include "nyx/NyxG.h"
#include "nyx/system/frontEnds/BitmapFrontEnd.h"
#include "nyx/tile/NyxTilemap.h"
#include "nyx/util/NyxReflect.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::silenceMessages();
    // Built once for the whole run: the engine's globals and a 32 x 8 picture, which at 8 x 8
    // tiles holds four tiles.
    static const auto tiles = [] {
        nyxRegisterEmbeddedResources();
        nyx::NyxG::staticInit();
        nyx::NyxG::width = 720;
        nyx::NyxG::height = 405;
        nyx::NyxG::bitmap = std::make_shared<nyx::system::frontEnds::BitmapFrontEnd>();
        return std::make_shared<kit::BitmapData>(32, 8, true, 0xFF808080u);
    }();
    // An empty input has no mode byte, so it ends here before data[0] is read.
    if (size == 0) return 0;
    // The first byte only picks the mode; for example a byte of 65 gives mode 2, and the rest of
    // the input is the CSV.
    const int autoTile = data[0] % 3;
    auto map = std::make_shared<nyx::tile::NyxTilemap>();
    try {
        map->loadMap(nyx::tile::NyxTilemap::MapData(fuzz::text(data + 1, size - 1)), tiles, 8, 8,
                     autoTile);
        const auto& cells = *map->getData();
        // Widened to 64 bits so a large width times height cannot overflow before it is compared
        // with the cell count.
        if (static_cast<int64_t>(map->widthInTiles) * map->heightInTiles != static_cast<int64_t>(cells.size()))
            std::abort();
        (void)map->getTile(map->widthInTiles - 1, map->heightInTiles - 1);
    } catch (const nyx::util::NyxError&) {
    } catch (const kit::Error&) {
    }
    map->destroy();
    return 0;
}
