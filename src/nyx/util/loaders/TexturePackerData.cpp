#include "nyx/util/loaders/TexturePackerData.h"

#include <cmath>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>

#include "kit/Assets.h"
#include "nyx/NyxG.h"
#include "nyx/system/frontEnds/BitmapFrontEnd.h"
#include "nyx/util/loaders/CachedGraphics.h"

namespace nyx::util::loaders {

namespace {

using Json = nlohmann::json;

// Thrown for an entry that cannot be used; the entry is skipped.
struct BadEntry {
    std::string why;
};

// A number of an object: a missing key (or missing object) reads 0; anything but a number is refused.
double number(const Json* object, const char* key) {
    if (!object) return 0;
    auto it = object->find(key);
    if (it == object->end()) return 0;
    if (!it->is_number()) throw BadEntry{std::string("\"") + key + "\" is not a number"};
    return it->get<double>();
}

const Json* child(const Json& entry, const char* key) {
    auto it = entry.find(key);
    if (it == entry.end()) return nullptr;
    if (!it->is_object()) throw BadEntry{std::string("\"") + key + "\" is not an object"};
    return &*it;
}

double size(const Json* object, const char* key) {
    const double v = number(object, key);
    if (!(v >= 0 && v <= TexturePackerData::MAX_FRAME_SIZE))
        throw BadEntry{std::string("size \"") + key + "\" is negative or too large"};
    return v;
}

// True only when present and true.
bool flag(const Json& entry, const char* key) {
    auto it = entry.find(key);
    return it != entry.end() && it->is_boolean() && it->get<bool>();
}

std::shared_ptr<TextureAtlasFrame> readEntry(const Json& entry) {
    if (!entry.is_object()) throw BadEntry{"not an object"};
    auto frame = std::make_shared<TextureAtlasFrame>();
    frame->trimmed = flag(entry, "trimmed");
    frame->rotated = flag(entry, "rotated");
    if (auto it = entry.find("filename"); it != entry.end()) {
        if (!it->is_string()) throw BadEntry{"\"filename\" is not text"};
        frame->name = it->get<std::string>();
    }
    const Json* source = child(entry, "sourceSize");
    frame->sourceSize = std::make_shared<NyxPoint>(size(source, "w"), size(source, "h"));
    const Json* trim = child(entry, "spriteSourceSize");
    frame->offset = std::make_shared<NyxPoint>(0, 0);
    frame->offset->set(number(trim, "x"), number(trim, "y"));
    const Json* rect = child(entry, "frame");
    const double x = number(rect, "x"), y = number(rect, "y");
    const double w = size(rect, "w"), h = size(rect, "h");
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
    if (!frames.empty() || assetName.empty() || description.empty()) return;
    if (NyxG::bitmap) {
        auto entry = NyxG::bitmap->add(assetName);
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
    Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        std::cerr << "TexturePackerData: \"" << description << "\" is not valid JSON\n";
        return;
    }
    auto list = json.is_object() ? json.find("frames") : json.end();
    if (!json.is_object() || list == json.end() || !list->is_array()) {
        std::cerr << "TexturePackerData: \"" << description << "\" has no \"frames\" array\n";
        return;
    }
    size_t index = 0;
    for (const Json& entry : *list) {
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
