// The asset manifest and asset ids: any manifest text is read, and every id it lists either
// resolves to a path inside the asset folder or is refused; folders, pipes and links that
// leave the folder give nothing.
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

#include "FuzzSupport.h"
#include "kit/Assets.h"

namespace {

namespace fs = std::filesystem;

// The manifest's folder: a file, a folder, a pipe, a link inside and links out of it, beside
// a file outside it.
const fs::path& root() {
    static const fs::path r = [] {
        const fs::path scratch = fuzz::scratch("manifest");
        std::ofstream(scratch / "outside.txt") << "must stay unread";
        const fs::path p = scratch / "game";
        fs::create_directories(p / "assets/images");
        std::ofstream(p / "assets/images/a.png") << "not really a picture";
        ::mkfifo((p / "assets/pipe").c_str(), 0600);
        fs::create_symlink("a.png", p / "assets/images/link.png");
        fs::create_symlink("/", p / "assets/slash");
        fs::create_symlink("../..", p / "assets/images/game");
        fs::create_symlink("../../..", p / "assets/images/up");
        return fs::canonical(p);
    }();
    return r;
}

void mustStayInside(const std::string& path) {
    std::error_code ec;
    const fs::path real = fs::weakly_canonical(path, ec);
    if (ec) return;
    const fs::path rel = real.lexically_relative(root());
    if (rel.empty() || *rel.begin() == "..") std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::silenceMessages();
    const fs::path manifest = root() / "manifest";
    std::ofstream(manifest, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                       static_cast<std::streamsize>(size));
    kit::Assets::init(manifest.string());
    int budget = 64;
    for (const std::string& id : kit::Assets::list()) {
        if (--budget < 0) break;
        if (!kit::Assets::isSafeId(id) || !kit::Assets::exists(id)) std::abort();
        if (const auto path = kit::Assets::getPath(id)) mustStayInside(*path);
        if (const auto bytes = kit::Assets::getBytes(id)) {
            if (std::string(bytes->begin(), bytes->end()) == "must stay unread") std::abort();
        }
    }
    // The same bytes as one id, asked for directly.
    const std::string id = fuzz::text(data, size);
    if (kit::Assets::exists(id) && !kit::Assets::isSafeId(id)) std::abort();
    if (const auto path = kit::Assets::getPath(id)) mustStayInside(*path);
    return 0;
}
