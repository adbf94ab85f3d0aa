#include "kit/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include <unistd.h>

namespace kit {

namespace {
void setError(std::string* error, const std::string& what) {
    if (error) *error = what + ": " + std::strerror(errno);
}
}  // namespace

std::optional<std::vector<unsigned char>> readWholeFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        setError(error, "cannot open " + path);
        return std::nullopt;
    }
    std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        setError(error, "cannot read " + path);
        return std::nullopt;
    }
    return bytes;
}

bool writeFileAtomically(const std::string& path, std::span<const unsigned char> bytes,
                         std::string* error) {
    const std::string tmp = path + ".tmp";
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) {
        setError(error, "cannot create " + tmp);
        return false;
    }
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = ok && std::fflush(f) == 0 && ::fsync(fileno(f)) == 0;
    if (!ok) setError(error, "cannot write " + tmp);
    if (std::fclose(f) != 0 && ok) {
        setError(error, "cannot write " + tmp);
        ok = false;
    }
    if (ok && std::rename(tmp.c_str(), path.c_str()) != 0) {
        setError(error, "cannot replace " + path);
        ok = false;
    }
    if (!ok) std::remove(tmp.c_str());
    return ok;
}

}  // namespace kit
