#pragma once
// Whole-file reads and writes that never leave a half-written file behind.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kit {

// Largest file readWholeFile takes by default: bounds the memory a hostile file can ask for.
inline constexpr std::size_t MAX_WHOLE_FILE_BYTES = std::size_t{256} << 20;

// The whole file, or nothing (and a message in *error). Only regular files are read (a folder,
// a pipe or a device is refused without blocking); a file longer than maxBytes is refused.
std::optional<std::vector<unsigned char>> readWholeFile(const std::string& path,
                                                        std::string* error = nullptr,
                                                        std::size_t maxBytes = MAX_WHOLE_FILE_BYTES);
// Writes to a temporary file beside path, then renames it over path, so a failure keeps the
// previous file intact. The temporary file is made afresh (never through a link left in its
// place) and the folder is synced after the rename. False (and a message in *error) on failure.
bool writeFileAtomically(const std::string& path, std::span<const unsigned char> bytes,
                         std::string* error = nullptr);

// Makes a write past the process's file-size limit fail with EFBIG instead of killing the
// process with SIGXFSZ. Process-wide; done once.
void ignoreFileSizeLimitSignal();

}  // namespace kit
