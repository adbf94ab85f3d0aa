/*
 * Keeps a process-wide map from resource names to byte spans over registered memory. Lookups
 * return those spans directly instead of copying the bytes.
 */
#include "kit/Resources.h"

#include <map>

namespace kit {

namespace {
std::map<std::string, std::span<const unsigned char>>& table() {
    static std::map<std::string, std::span<const unsigned char>> t;
    return t;
}
}  // namespace

void Resources::add(const std::string& name, const unsigned char* data, std::size_t size) {
    // Registering a name again replaces its span.
    table()[name] = std::span<const unsigned char>(data, size);
}

bool Resources::exists(const std::string& name) { return table().count(name) != 0; }

// An unknown name gives an empty span, so callers cannot tell it from a resource registered with
// zero bytes except through exists.
std::span<const unsigned char> Resources::get(const std::string& name) {
    auto it = table().find(name);
    return it == table().end() ? std::span<const unsigned char>() : it->second;
}

// Names come out in the map's sorted order.
std::vector<std::string> Resources::names() {
    std::vector<std::string> out;
    for (auto& [k, v] : table()) out.push_back(k);
    return out;
}

}  // namespace kit
