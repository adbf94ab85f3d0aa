/*
 * Reads and replaces whole files with POSIX calls. readWholeFile opens without blocking, accepts
 * only regular files, and reads up to end of file while capping the total at maxBytes, even if the
 * file grows after fstat. writeFileAtomically writes to path + ".tmp", syncs it, renames it over
 * path and then syncs the folder; each failure before the rename removes the temporary file and
 * reports through *error. The Fd guard closes descriptors on every return, and writes first call
 * ignoreFileSizeLimitSignal so an oversize write fails with an error instead of ending the
 * process.
 */
#include "kit/AtomicFile.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kit {

namespace {

// Writes nothing when error is null, so callers may pass no string. err is a parameter because
// later calls may change errno.
void setError(std::string* error, const std::string& what, int err) {
    if (error) *error = what + ": " + std::strerror(err);
}

// Closes a descriptor on every way out.
struct Fd {
    // -1 marks no descriptor; release sets it back to -1 so the destructor does not close it a
    // second time.
    int fd = -1;
    explicit Fd(int f) : fd(f) {}
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    // Closes now, reporting the error close itself may bring (a late write failure).
    int release() {
        const int r = ::close(fd);
        fd = -1;
        return r;
    }
};

// write may store fewer bytes than asked, so the loop advances by n until all are written. EINTR
// retries; a zero return would loop forever, so it becomes EIO. On false, errno holds the cause.
bool writeAll(int fd, std::span<const unsigned char> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

std::optional<std::vector<unsigned char>> readWholeFile(const std::string& path, std::string* error,
                                                        std::size_t maxBytes) {
    // Non-blocking open: a pipe with no writer would otherwise wait forever.
    Fd in(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (in.fd < 0) {
        setError(error, "cannot open " + path, errno);
        return std::nullopt;
    }
    // fstat on the open descriptor, not stat on the path, so the checks apply to the very file
    // being read.
    struct stat st {};
    if (::fstat(in.fd, &st) != 0) {
        setError(error, "cannot read " + path, errno);
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) {
        if (error) *error = "cannot read " + path + (S_ISDIR(st.st_mode) ? ": it is a folder" : ": not a regular file");
        return std::nullopt;
    }
    // This only refuses a file already over the limit; the read loop enforces it again.
    if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
        if (error) *error = "cannot read " + path + ": larger than " + std::to_string(maxBytes) + " bytes";
        return std::nullopt;
    }
    // Sized from fstat; a file reported as empty is still read through the growth step below.
    std::vector<unsigned char> bytes(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    for (;;) {
        // The file may grow while read: read on to its end, up to the limit.
        if (got == bytes.size()) {
            // The buffer grows to at most maxBytes + 1, one byte past the limit, so a longer file
            // is noticed. With maxBytes 10000 and size 0 it grows to 4096, 8192, then 10001;
            // reading a 10001st byte makes got exceed the limit.
            if (bytes.size() >= maxBytes + 1) break;
            bytes.resize(std::min(maxBytes + 1, std::max<std::size_t>(bytes.size() * 2, 4096)));
        }
        const ssize_t n = ::read(in.fd, bytes.data() + got, bytes.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            setError(error, "cannot read " + path, errno);
            return std::nullopt;
        }
        // read returning 0 marks the end of the file.
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    // got passes maxBytes only when the file held more than the limit, for instance after growing
    // while read.
    if (got > maxBytes) {
        if (error) *error = "cannot read " + path + ": larger than " + std::to_string(maxBytes) + " bytes";
        return std::nullopt;
    }
    bytes.resize(got);
    return bytes;
}

// call_once runs the signal change once, even when several threads write at the same time.
void ignoreFileSizeLimitSignal() {
    static std::once_flag once;
    std::call_once(once, [] { std::signal(SIGXFSZ, SIG_IGN); });
}

bool writeFileAtomically(const std::string& path, std::span<const unsigned char> bytes,
                         std::string* error) {
    ignoreFileSizeLimitSignal();
    // Fixed name in the same folder as path, so the rename stays within one file system.
    const std::string tmp = path + ".tmp";
    // A stale temporary file (or a link planted in its place) goes first; O_EXCL with
    // O_NOFOLLOW then refuses anything that appears there meanwhile.
    if (::unlink(tmp.c_str()) != 0 && errno != ENOENT && errno != EISDIR && errno != EPERM) {
        setError(error, "cannot remove the stale " + tmp, errno);
        return false;
    }
    // 0666 is reduced by the process umask. O_EXCL fails if anything still exists at tmp,
    // including an entry unlink left behind on EISDIR or EPERM.
    Fd out(::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (out.fd < 0) {
        setError(error, "cannot create " + tmp, errno);
        return false;
    }
    // fsync before the rename, so the new content is on disk before the name points at it.
    bool ok = writeAll(out.fd, bytes) && ::fsync(out.fd) == 0;
    // errno is saved at once, before close can change it.
    int err = errno;
    // A close error is reported only when write and fsync succeeded, so the first cause is the one
    // reported.
    if (out.release() != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        setError(error, "cannot write " + tmp, err);
        ::unlink(tmp.c_str());
        return false;
    }
    // rename replaces path in one step: readers see either the old file or the new one.
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        setError(error, "cannot replace " + path, errno);
        ::unlink(tmp.c_str());
        return false;
    }
    // The rename is durable only once the folder's entry is on disk.
    std::string folder = std::filesystem::path(path).parent_path().string();
    // A bare file name has an empty parent; the working directory is synced instead.
    if (folder.empty()) folder.assign(1, '.');
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // A folder that cannot be opened is skipped; EINVAL and EROFS mean the folder cannot be synced
    // and are not treated as errors. Any other sync failure returns false, though the new file is
    // already in place.
    if (dir.fd >= 0 && ::fsync(dir.fd) != 0 && errno != EINVAL && errno != EROFS) {
        setError(error, "cannot sync the folder of " + path, errno);
        return false;
    }
    return true;
}

}  // namespace kit
