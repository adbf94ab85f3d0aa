#pragma once
// Table of resources compiled into the executable, read whole by their exact names.
#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace kit {

class Resources {
public:
    // Registers a blob; the bytes must outlive the program (they are static arrays).
    static void add(const std::string& name, const unsigned char* data, std::size_t size);
    static bool exists(const std::string& name);
    // The blob's bytes, or an empty span when no resource has that name.
    static std::span<const unsigned char> get(const std::string& name);
    static std::vector<std::string> names();
};

}  // namespace kit

// Defined by the generated table of the engine's embedded resources.
void nyxRegisterEmbeddedResources();
