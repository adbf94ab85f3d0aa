#pragma once
// Whole-file reads and writes that never leave a half-written file behind.
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kit {

// The whole file, or nothing (and a message in *error).
std::optional<std::vector<unsigned char>> readWholeFile(const std::string& path,
                                                        std::string* error = nullptr);
// Writes to a temporary file beside path, then renames it over path, so a failure keeps the
// previous file intact. False (and a message in *error) on failure.
bool writeFileAtomically(const std::string& path, std::span<const unsigned char> bytes,
                         std::string* error = nullptr);

}  // namespace kit
