#include "nyx/text/nyxText/NyxBitmapFont.h"

namespace nyx::text::nyxText {

std::map<std::string, std::shared_ptr<NyxBitmapFont>>& NyxBitmapFont::_storage() {
    static std::map<std::string, std::shared_ptr<NyxBitmapFont>> storage;
    return storage;
}

void NyxBitmapFont::store(const std::string& Key, const std::shared_ptr<NyxBitmapFont>& Font) {
    _storage()[Key] = Font;
}

std::shared_ptr<NyxBitmapFont> NyxBitmapFont::fetch(const std::string& Key) {
    auto it = _storage().find(Key);
    return it == _storage().end() ? nullptr : it->second;
}

void NyxBitmapFont::clearStorage() {
    for (auto& [key, font] : _storage()) {
        if (font) font->dispose();
    }
    _storage().clear();
}

}  // namespace nyx::text::nyxText
