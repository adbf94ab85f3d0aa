#pragma once
// Shared by the fuzz harnesses: each defines LLVMFuzzerTestOneInput, linked either with
// libFuzzer or with ReplayMain.cpp, which feeds it the saved inputs as a test.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <string>
#include <unistd.h>

namespace fuzz {

// The loaders explain refusals on std::cerr; a fuzzer feeds millions of refusals.
inline void silenceMessages() {
    static const bool once = [] {
        std::cerr.rdbuf(nullptr);
        return true;
    }();
    (void)once;
}

// A fresh folder of this process, removed at exit. The removal is registered once the path is
// made, so it runs before the path itself is destroyed at exit.
inline const std::filesystem::path& scratch(const std::string& name) {
    static const std::filesystem::path path = [&] {
        auto p = std::filesystem::temp_directory_path() /
                 ("nyx-fuzz-" + name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(p);
        std::filesystem::create_directories(p);
        return p;
    }();
    static const bool removedAtExit = [] {
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        });
        return true;
    }();
    (void)removedAtExit;
    return path;
}

inline std::string text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
