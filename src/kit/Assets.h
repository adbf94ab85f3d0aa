#pragma once
// The asset library: files listed in the manifest, addressed by their relative path (the id).
// The manifest (the file `manifest` in the working directory) holds one relative path a line;
// blank lines and lines starting with '#' are ignored. Paths are read relative to the
// manifest's folder. Ids resolve only through the manifest: no absolute paths, no "..", and
// no links that lead out of the manifest's folder. An entry that no file can have (a name in
// it longer than 255 bytes, or the whole longer than 4095) is left out with a message.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/BitmapData.h"

namespace kit {

class Font;
class Sound;

class Assets {
public:
    // Bitmaps the library keeps, by id.
    struct Cache {
        std::map<std::string, std::shared_ptr<BitmapData>> bitmapData;
        // Whether that very bitmap is among the cached ones.
        bool hasBitmapData(const BitmapData* bitmap) const;
        bool hasBitmapData(const std::shared_ptr<BitmapData>& bitmap) const {
            return hasBitmapData(bitmap.get());
        }
        void clear() { bitmapData.clear(); }
    };
    static Cache cache;

    // Reads a manifest, replacing the one read before, and empties the cache. Called lazily
    // with "manifest" on first use. False (and a message on stderr) when it cannot be read.
    static bool init(const std::string& manifestPath = "manifest");

    // The decoded picture, or nullptr (with a message on stderr) for an unknown or unsafe id or
    // a file that is missing or no PNG. With useCache the bitmap is kept in and taken from cache.
    static std::shared_ptr<BitmapData> getBitmapData(const std::string& id, bool useCache = true);
    // The registered font of that name (Font::find); else the font embedded as resource id or
    // listed as file id, registered now; nullptr (with a message on stderr when the bytes are
    // no font) when there is none.
    static std::shared_ptr<Font> getFont(const std::string& id);
    // The sound of a listed id, loaded from its file; nullptr for an id the manifest lacks.
    // A file that is no readable WAV gives an empty sound (see Sound).
    static std::shared_ptr<Sound> getSound(const std::string& id);
    // The whole file as text, or nothing.
    static std::optional<std::string> getText(const std::string& id);
    // The whole file as bytes, or nothing.
    static std::optional<std::vector<unsigned char>> getBytes(const std::string& id);
    // Whether the manifest lists the id.
    static bool exists(const std::string& id);
    // Every id of the manifest, in manifest order.
    static std::vector<std::string> list();
    // The file path of a listed id, or nothing; nothing too when a link would lead the path
    // outside the manifest's folder.
    static std::optional<std::string> getPath(const std::string& id);

    // Whether a path is relative and has no ".." part.
    static bool isSafeId(const std::string& id);

private:
    static void ensureInit();
};

}  // namespace kit
