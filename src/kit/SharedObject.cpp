/*
 * Maps each valid store name to a JSON file under a storage folder and keeps at most one live
 * SharedObject per file path. The folder is either set directly or resolved once, lazily, from the
 * package identity through the backend. getLocal validates the name, resolves the folder, and
 * reuses an object still held elsewhere, or else creates one and loads its file. flush writes the
 * data atomically; clear empties it and deletes the file.
 */
#include "kit/SharedObject.h"

#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <system_error>

#include "kit/AtomicFile.h"
#include "kit/Error.h"
#include "kit/backend/Platform.h"

namespace kit {

namespace {

// Holds the process-wide settings and registry. open holds weak pointers, so a store is reused
// while anyone holds it and freed once no one does.
struct Storage {
    std::string root;
    bool resolved = false;
    std::string company;
    std::string file;
    std::map<std::string, std::weak_ptr<SharedObject>> open;
};

Storage& storage() {
    static Storage s;
    return s;
}

// Room for ".json" and the temporary and set-aside suffixes within a file name's 255 bytes.
constexpr std::size_t MAX_NAME_LENGTH = 200;

// Only ASCII letters, digits, '.', '_' and '-' pass, so a name can never carry a path separator
// into the file path.
bool validName(const std::string& name) {
    if (name.empty() || name.size() > MAX_NAME_LENGTH) return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '.' || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

}  // namespace

// Marking the root resolved stops get_storageRoot from replacing it with the package folder.
void SharedObject::setStorageRoot(const std::string& path) {
    Storage& s = storage();
    s.root = path;
    s.resolved = true;
}

void SharedObject::setPackage(const std::string& company, const std::string& file) {
    Storage& s = storage();
    s.company = company;
    s.file = file;
    // Clearing the root makes the next get_storageRoot resolve the folder for the new identity.
    s.root.clear();
    s.resolved = false;
}

std::string SharedObject::get_storageRoot() {
    Storage& s = storage();
    // Resolution is tried once. After a failure the empty root is kept until setPackage is called
    // again, and with no file name set, nothing is resolved.
    if (!s.resolved && !s.file.empty()) {
        s.resolved = true;
        std::string error;
        s.root = backend::userDataFolder(s.company, s.file, &error);
        if (s.root.empty()) std::cerr << "SharedObject: no per-user data folder: " << error << "\n";
    }
    return s.root;
}

std::shared_ptr<SharedObject> SharedObject::getLocal(const std::string& name, const std::string&, bool) {
    if (!validName(name)) throw Error("Invalid shared object name \"" + name + "\"");
    const std::string root = get_storageRoot();
    if (root.empty()) throw Error("No folder to keep shared objects in");
    const std::string path = (std::filesystem::path(root) / (name + ".json")).string();
    auto& open = storage().open;
    // open[path] inserts an empty weak pointer on first lookup. Locking it, or locking an expired
    // one, yields null, so a new object is made.
    if (auto existing = open[path].lock()) return existing;
    auto so = std::make_shared<SharedObject>(name, path);
    // The store is loaded before it is registered. If load throws, only an expired entry remains
    // and the next getLocal tries again.
    so->load();
    open[path] = so;
    return so;
}

SharedObject::SharedObject(std::string name, std::string path)
    : _name(std::move(name)), _path(std::move(path)), _data(std::make_shared<Value>(Value::record())) {}

void SharedObject::load() {
    std::error_code ec;
    // A missing file is not an error: the store keeps the empty record set in the constructor.
    if (!std::filesystem::exists(_path, ec)) return;
    std::string error;
    const auto bytes = readWholeFile(_path, &error, MAX_FILE_BYTES);
    std::optional<Value> value;
    if (bytes) {
        value = Value::parseJSON(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), &error);
        // Only a JSON record is accepted. Valid JSON of any other kind is treated as damage.
        if (value && value->isRecord()) {
            *_data = std::move(*value);
            return;
        }
        if (value) error = "not a record";
    }
    // Damaged or unreadable: keep it aside for inspection and start empty; the next flush
    // writes anew. An earlier copy set aside is never replaced: the first free name.bad,
    // name.bad2, ... is used.
    std::string aside = _path + ".bad";
    // symlink_status counts even a dangling link as taken. With name.bad and name.bad2 present,
    // the file becomes name.bad3.
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(aside, ec)); ++n)
        aside = _path + ".bad" + std::to_string(n);
    std::filesystem::rename(_path, aside, ec);
    std::cerr << "SharedObject: \"" << _path << "\" is damaged (" << error << "); "
              << (ec ? "it could not be moved aside: " + ec.message() : "kept as " + aside) << "\n";
    // Throwing when the move fails means getLocal returns no store, so no flush can overwrite the
    // damaged file.
    if (ec) throw Error("Shared object \"" + _name + "\" is damaged and could not be set aside");
}

// Serialises the whole record on every call; a serialisation error reports 0.
int SharedObject::get_size() const {
    try {
        return static_cast<int>(_data->toJSON().size());
    } catch (const Error&) {
        return 0;
    }
}

SharedObjectFlushStatus SharedObject::flush(int) {
    if (!_data->isRecord()) throw Error("Shared object data must be a record");
    const std::string text = _data->toJSON();
    std::error_code ec;
    // Failure to create the folders is ignored here, and the write that follows reports it
    // instead.
    std::filesystem::create_directories(std::filesystem::path(_path).parent_path(), ec);
    std::string error;
    if (!writeFileAtomically(_path, std::span(reinterpret_cast<const unsigned char*>(text.data()), text.size()), &error))
        throw Error("Cannot save shared object \"" + _name + "\": " + error);
    return SharedObjectFlushStatus::FLUSHED;
}

// Removing a file that does not exist is not treated as an error.
void SharedObject::clear() {
    *_data = Value::record();
    std::error_code ec;
    std::filesystem::remove(_path, ec);
}

}  // namespace kit
