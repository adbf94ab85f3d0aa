/*
 * Loads a texture atlas. The constructor parses at once. parseData registers the picture with the
 * global bitmap cache and fetches the description text, and parseText reads each element of the
 * JSON "frames" array into a TextureAtlasFrame. The reading helpers throw BadEntry for a malformed
 * field, and parseText catches it for each entry, so one bad entry is logged and skipped while the
 * rest still load.
 */
#include "nyx/util/loaders/TexturePackerData.h"

#include <cmath>
#include <iostream>
#include <optional>

#include "kit/Assets.h"
#include "kit/Value.h"
#include "nyx/NyxG.h"
#include "nyx/system/frontEnds/BitmapFrontEnd.h"
#include "nyx/util/loaders/CachedGraphics.h"

namespace nyx::util::loaders {

namespace {

using Json = kit::Value;

// Thrown for an entry that cannot be used; the entry is skipped.
struct BadEntry {
    std::string why;
};

// A number of an object: a missing key (or missing object) reads 0; anything but a number is refused.
double number(const Json* object, const char* key) {
    // A missing sub-object, where child returned null, reads 0 for every key, so an entry without
    // "frame" gets a 0 by 0 rectangle at 0,0.
    if (!object) return 0;
    const Json* v = object->get(key);
    if (!v) return 0;
    if (!v->isNumber()) throw BadEntry{std::string("\"") + key + "\" is not a number"};
    return v->asNumber();
}

const Json* child(const Json& entry, const char* key) {
    const Json* v = entry.get(key);
    if (v && !v->isRecord()) throw BadEntry{std::string("\"") + key + "\" is not an object"};
    return v;
}

double size(const Json* object, const char* key) {
    const double v = number(object, key);
    // The negated test also refuses NaN, since every comparison with NaN is false.
    if (!(v >= 0 && v <= TexturePackerData::MAX_FRAME_SIZE))
        throw BadEntry{std::string("size \"") + key + "\" is negative or too large"};
    return v;
}

// True only when present and true.
bool flag(const Json& entry, const char* key) {
    const Json* v = entry.get(key);
    return v && v->asBool();
}

std::shared_ptr<TextureAtlasFrame> readEntry(const Json& entry) {
    if (!entry.isRecord()) throw BadEntry{"not an object"};
    auto frame = std::make_shared<TextureAtlasFrame>();
    frame->trimmed = flag(entry, "trimmed");
    frame->rotated = flag(entry, "rotated");
    if (const Json* name = entry.get("filename")) {
        if (!name->isText()) throw BadEntry{"\"filename\" is not text"};
        frame->name = name->asText();
    }
    const Json* source = child(entry, "sourceSize");
    frame->sourceSize = std::make_shared<NyxPoint>(size(source, "w"), size(source, "h"));
    const Json* trim = child(entry, "spriteSourceSize");
    frame->offset = std::make_shared<NyxPoint>(0, 0);
    frame->offset->set(number(trim, "x"), number(trim, "y"));
    const Json* rect = child(entry, "frame");
    const double x = number(rect, "x"), y = number(rect, "y");
    const double w = size(rect, "w"), h = size(rect, "h");
    // A rotated entry stores the packed sizes swapped: w 30 and h 10 give a rectangle 10 wide and
    // 30 tall.
    frame->frame = frame->rotated ? std::make_shared<kit::Rectangle>(x, y, h, w)
                                  : std::make_shared<kit::Rectangle>(x, y, w, h);
    return frame;
}

}  // namespace

TexturePackerData::TexturePackerData(std::string Description, std::string AssetName)
    : description(std::move(Description)), assetName(std::move(AssetName)) {
    parseData();
}

void TexturePackerData::destroy() {
    for (auto& frame : frames) NyxG::safeDestroy(frame);
    frames.clear();
    assetName.clear();
    asset = nullptr;
}

void TexturePackerData::parseData() {
    // Parsing runs once: parsed frames, a missing asset name or a missing description each return
    // at once. destroy clears assetName, so a destroyed atlas is not parsed again.
    if (!frames.empty() || assetName.empty() || description.empty()) return;
    if (NyxG::bitmap) {
        auto entry = NyxG::bitmap->add(assetName);
        // The bitmap cache may return no entry, which leaves asset null.
        asset = entry ? entry->bitmap : nullptr;
    }
    std::optional<std::string> text = kit::Assets::getText(description);
    if (!text) {
        std::cerr << "TexturePackerData: no description \"" << description << "\"\n";
        return;
    }
    parseText(*text);
}

void TexturePackerData::parseText(const std::string& text) {
    const std::optional<Json> json = Json::parseJSON(text);
    if (!json) {
        std::cerr << "TexturePackerData: \"" << description << "\" is not valid JSON\n";
        return;
    }
    const Json* list = json->get("frames");
    if (!list || !list->isList()) {
        std::cerr << "TexturePackerData: \"" << description << "\" has no \"frames\" array\n";
        return;
    }
    // index counts every element, skipped or not, so the logged number is the entry's position in
    // the array.
    size_t index = 0;
    for (const Json& entry : list->getList()) {
        try {
            frames.push_back(readEntry(entry));
        } catch (const BadEntry& bad) {
            std::cerr << "TexturePackerData: \"" << description << "\" frame " << index << " skipped: " << bad.why
                      << "\n";
        }
        ++index;
    }
}

}  // namespace nyx::util::loaders
