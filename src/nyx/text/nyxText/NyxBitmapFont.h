#pragma once
// Minimal bitmap font: the named store that state switches and resets empty.
#include <map>
#include <memory>
#include <string>

namespace nyx::text::nyxText {

class NyxBitmapFont {
public:
    virtual ~NyxBitmapFont() = default;
    virtual void dispose() {}

    static void store(const std::string& Key, const std::shared_ptr<NyxBitmapFont>& Font);
    static std::shared_ptr<NyxBitmapFont> fetch(const std::string& Key);
    // Disposes every stored font and empties the store.
    static void clearStorage();

private:
    static std::map<std::string, std::shared_ptr<NyxBitmapFont>>& _storage();
};

}  // namespace nyx::text::nyxText
