/*
 * Maps asset ids to files through a manifest that is read into one process-wide Manifest, then
 * hands out bitmaps, bytes, text, fonts and sounds for those ids. Each public lookup reads the
 * default manifest on first use, through ensureInit directly or through getBytes or getPath. The
 * file-reading getters pass the id through resolve, which requires a safe id, a manifest entry,
 * and a real path that stays inside the manifest's folder. Decoded bitmaps are kept by id in the
 * static cache, which init empties whenever a manifest is reread. Failures are reported on stderr
 * and answered with nullptr or an empty optional, not thrown.
 */
#include "kit/Assets.h"

#include <filesystem>
#include <iostream>
#include <string_view>
#include <unordered_set>

#include "kit/AtomicFile.h"
#include "kit/Error.h"
#include "kit/Font.h"
#include "kit/Resources.h"
#include "kit/Sound.h"
#include "kit/URLRequest.h"

namespace kit {

// Shared by all callers; init clears it, so bitmaps loaded under a replaced manifest are not
// served again for the same id.
Assets::Cache Assets::cache;

namespace {

// State of the last manifest read. loaded turns true as soon as init starts, even when the file
// then cannot be read, so ensureInit does not retry a missing manifest. ids keeps manifest order
// for list; known holds the same ids for quick lookup and to drop repeated lines.
struct Manifest {
    bool loaded = false;
    std::filesystem::path folder;
    std::vector<std::string> ids;
    std::unordered_set<std::string> known;
};

// Built on first call; one instance serves the whole process.
Manifest& manifest() {
    static Manifest m;
    return m;
}

// Strips spaces, tabs, CR and LF at both ends, so a manifest with CRLF line endings still yields
// bare ids; an all-blank line gives "", which init skips.
std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// The file system's limits, in bytes: one name (of a file or folder) and a whole path.
constexpr std::size_t MAX_NAME_BYTES = 255;
constexpr std::size_t MAX_PATH_BYTES = 4095;

// Whether any of the names an id's '/' and '\\' separate is one `bad` finds.
template <class Test>
bool anyName(const std::string& id, Test bad) {
    // start <= size lets the loop also test the empty name after a trailing separator: "a/b/"
    // tests "a", "b" and "". When no separator is left, find gives npos, min clamps end to the
    // size, and start = size + 1 ends the loop.
    for (std::size_t start = 0; start <= id.size();) {
        const std::size_t end = std::min(id.find_first_of("/\\", start), id.size());
        if (bad(std::string_view(id).substr(start, end - start))) return true;
        start = end + 1;
    }
    return false;
}

// Why an id cannot name a file on this file system, or "" when it can.
std::string tooLong(const std::string& id) {
    // The whole length is checked first; an id of 300 bytes with no separator passes the path
    // limit but fails the name limit.
    if (id.size() > MAX_PATH_BYTES) return "it is longer than " + std::to_string(MAX_PATH_BYTES) + " bytes";
    if (anyName(id, [](std::string_view name) { return name.size() > MAX_NAME_BYTES; }))
        return "a name in it is longer than " + std::to_string(MAX_NAME_BYTES) + " bytes";
    return "";
}

// Why the file an id names, links followed, does not lie inside the manifest's folder, or ""
// when it does.
std::string leavesFolder(const std::filesystem::path& folder, const std::filesystem::path& file) {
    std::error_code ec;
    // An empty folder means the manifest sat in the working directory, so "." is resolved instead.
    // weakly_canonical follows links in the part that exists and keeps the rest as written, so a
    // path to a file that does not exist can still be compared.
    const auto root = std::filesystem::weakly_canonical(folder.empty() ? "." : folder, ec);
    if (ec) return "the asset folder cannot be followed: " + ec.message();
    const auto real = std::filesystem::weakly_canonical(file, ec);
    if (ec) return "its path cannot be followed: " + ec.message();
    // A path inside root gives a relative path whose first part is not "..": root /a and real
    // /a/img/x.png give img/x.png. An empty result also counts as outside.
    const auto rel = real.lexically_relative(root);
    return !rel.empty() && *rel.begin() != ".." ? "" : "it leads outside the asset folder";
}

// The file path of a listed, safe id that stays inside the asset folder; nothing (and a
// message when `quiet` is false) otherwise.
std::optional<std::string> resolve(const std::string& id, bool quiet = false) {
    // Checks run from cheapest to dearest: the id's text, then the manifest set, then the file
    // system. quiet only silences the messages; the answer is the same.
    if (!Assets::isSafeId(id)) {
        if (!quiet) std::cerr << "Assets: refused unsafe asset id \"" << id << "\"\n";
        return std::nullopt;
    }
    const Manifest& m = manifest();
    // An id can be safe but unlisted; only ids that passed init's filters are in known.
    if (!m.known.count(id)) {
        if (!quiet) std::cerr << "Assets: there is no asset with id \"" << id << "\"\n";
        return std::nullopt;
    }
    const auto path = m.folder / id;
    // A link inside the folder must not lead out of it.
    if (const std::string why = leavesFolder(m.folder, path); !why.empty()) {
        if (!quiet) std::cerr << "Assets: refused asset \"" << id << "\": " << why << "\n";
        return std::nullopt;
    }
    return path.string();
}

}  // namespace

// Compares addresses, not contents, so an equal copy of a cached bitmap is not counted; a linear
// scan over the cache.
bool Assets::Cache::hasBitmapData(const BitmapData* bitmap) const {
    if (!bitmap) return false;
    for (const auto& [id, b] : bitmapData)
        if (b.get() == bitmap) return true;
    return false;
}

// Ids starting with either separator are refused, so both '/' and '\\' roots are rejected.
bool Assets::isSafeId(const std::string& id) {
    if (id.empty() || id.front() == '/' || id.front() == '\\') return false;
    // A colon would name a drive or a URL scheme; a NUL would cut the path short.
    if (id.find(':') != std::string::npos || id.find('\0') != std::string::npos) return false;
    // Only a whole ".." name counts: "..a" and "a.." pass, and "." is allowed.
    return !anyName(id, [](std::string_view name) { return name == ".."; });
}

// The manifest and cache are reset before reading, so a failed read leaves an empty, loaded
// manifest: every later lookup then answers as for an unlisted id, and nothing retries the read.
bool Assets::init(const std::string& manifestPath) {
    Manifest& m = manifest();
    m = Manifest{};
    m.loaded = true;
    cache.clear();
    std::string error;
    const auto bytes = readWholeFile(manifestPath, &error);
    if (!bytes) {
        std::cerr << "Assets: cannot read the manifest \"" << manifestPath << "\": " << error << "\n";
        return false;
    }
    // Ids resolve against the manifest's own folder, not the working directory; a bare "manifest"
    // gives an empty folder, which leavesFolder treats as ".".
    m.folder = std::filesystem::path(manifestPath).parent_path();
    const std::string text(bytes->begin(), bytes->end());
    std::size_t start = 0;
    // Splits on LF; the last line need not end with one. On the final line start = end + 1 passes
    // the size, which ends the loop.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string id = trim(text.substr(start, end - start));
        start = end + 1;
        if (id.empty() || id.front() == '#') continue;
        if (!isSafeId(id)) {
            std::cerr << "Assets: manifest entry \"" << id << "\" ignored (absolute or with \"..\")\n";
            continue;
        }
        // No lookup could reach such a file: every one answers as for an unlisted id.
        if (const std::string why = tooLong(id); !why.empty()) {
            std::cerr << "Assets: manifest entry \"" << id << "\" ignored (" << why
                      << ", the file system's limit)\n";
            continue;
        }
        // insert reports whether the id is new, so a repeated line is kept once, at its first
        // position.
        if (m.known.insert(id).second) m.ids.push_back(id);
    }
    return true;
}

void Assets::ensureInit() {
    if (!manifest().loaded) init();
}

// The id is resolved before the cache is read, so a cached bitmap is not returned for an id that
// the current manifest refuses.
std::shared_ptr<BitmapData> Assets::getBitmapData(const std::string& id, bool useCache) {
    ensureInit();
    const auto path = resolve(id);
    if (!path) return nullptr;
    if (useCache) {
        auto it = cache.bitmapData.find(id);
        if (it != cache.bitmapData.end()) return it->second;
    }
    std::string error;
    // Without useCache each call decodes afresh and the cache is neither read nor written; an
    // entry already cached for the id stays.
    auto bitmap = BitmapData::fromFile(*path, &error);
    if (!bitmap) {
        std::cerr << "Assets: cannot load picture \"" << id << "\": " << error << "\n";
        return nullptr;
    }
    if (useCache) cache.bitmapData[id] = bitmap;
    return bitmap;
}

std::optional<std::vector<unsigned char>> Assets::getBytes(const std::string& id) {
    ensureInit();
    const auto path = resolve(id);
    if (!path) return std::nullopt;
    std::string error;
    auto bytes = readWholeFile(*path, &error);
    if (!bytes) std::cerr << "Assets: cannot read \"" << id << "\": " << error << "\n";
    return bytes;
}

std::shared_ptr<Font> Assets::getFont(const std::string& id) {
    // A font already registered under this name wins, whatever the manifest says. Resources are
    // tried before manifest files, so an embedded resource shadows a listed file with the same id.
    // Only Error is caught; when neither source has the id, nullptr comes back without a message.
    if (auto font = Font::find(id)) return font;
    try {
        if (Resources::exists(id)) return Font::registerFont(id);
        if (exists(id)) {
            if (auto bytes = getBytes(id)) return Font::registerFont(std::span<const unsigned char>(*bytes));
        }
    } catch (const Error& e) {
        std::cerr << "Assets: cannot load font \"" << id << "\": " << e.what() << "\n";
    }
    return nullptr;
}

std::optional<std::string> Assets::getText(const std::string& id) {
    // The bytes are copied as they are; no text encoding is checked or converted.
    auto bytes = getBytes(id);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

bool Assets::exists(const std::string& id) {
    ensureInit();
    // Both tests must hold; init refuses unsafe ids, so known holds none.
    return isSafeId(id) && manifest().known.count(id) > 0;
}

std::vector<std::string> Assets::list() {
    ensureInit();
    // Returns a copy, so callers cannot change the manifest through it.
    return manifest().ids;
}

std::optional<std::string> Assets::getPath(const std::string& id) {
    ensureInit();
    // Quiet: a missing or refused id gives nothing, without a message.
    return resolve(id, true);
}

std::shared_ptr<Sound> Assets::getSound(const std::string& id) {
    // Through getPath, so an unknown id gives nullptr without a message; otherwise a sound object
    // is returned whether or not load succeeds.
    auto path = getPath(id);
    if (!path) return nullptr;
    auto sound = std::make_shared<Sound>();
    sound->load(URLRequest(*path));
    return sound;
}

}  // namespace kit
