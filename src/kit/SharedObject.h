#pragma once
// A named store of values that outlives the process: one JSON file per name in the per-user
// data folder. Saving writes a temporary file and renames it, so a failed save never destroys
// the previous one; a damaged file is set aside as <name>.json.bad and the store starts empty.
#include <cstddef>
#include <memory>
#include <string>

#include "kit/Value.h"

namespace kit {

enum class SharedObjectFlushStatus { FLUSHED, PENDING };

class SharedObject {
public:
    // Largest store file read; a larger one is set aside as damaged (a thousand times what the
    // engine's settings take, and it parses in milliseconds).
    static constexpr std::size_t MAX_FILE_BYTES = std::size_t{1} << 20;

    // The store of that name, created empty when none was saved; the same object for the same
    // name and folder. Raises kit::Error for a name with characters other than letters, digits,
    // '.', '_', '-', and when there is no storage folder.
    static std::shared_ptr<SharedObject> getLocal(const std::string& name,
                                                  const std::string& localPath = "",
                                                  bool secure = false);

    // The folder the stores live in; overrides the package identity (tests use it).
    static void setStorageRoot(const std::string& path);
    // The package identity: stores go to SDL's per-user folder for (company, file).
    static void setPackage(const std::string& company, const std::string& file);
    // The folder in use, resolving the package identity on first use; "" when there is none.
    static std::string get_storageRoot();

    // The stored values: a record shared with every holder of this store.
    std::shared_ptr<Value> get_data() const { return _data; }
    const std::string& get_name() const { return _name; }
    // Size of the data as JSON text, in bytes.
    int get_size() const;
    // The file this store is written to.
    const std::string& get_path() const { return _path; }

    // Writes the data; FLUSHED when written. Raises kit::Error when it cannot be written.
    SharedObjectFlushStatus flush(int minDiskSpace = 0);
    // Empties the data and deletes the stored file.
    void clear();

    SharedObject(std::string name, std::string path);

private:
    void load();

    std::string _name;
    std::string _path;
    std::shared_ptr<Value> _data;
};

}  // namespace kit
