/*
 * Wraps POSIX and std::filesystem calls for files, folders and paths, and decides where the
 * program keeps its data. The setters only record a choice in one process-wide record;
 * PersistentDataPath turns it into a folder on first use and caches the answer until a setter
 * clears it. Failures come back as false or nullopt, often with a log line. Both readers share one
 * template, and text writes go through the byte writer, which fills a temporary file and renames
 * it over the target.
 */
#include "engine/io/FileSystem.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <pwd.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "engine/base/Format.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr const char* kDefaultAppName = "app";
constexpr const char* kCacheFolder = "cache";
constexpr int kTempNameAttempts = 16; // O_EXCL collisions only happen with stale temp files of a dead process
// Fixed size: if an account entry needs more, getpwuid_r fails and HomeDirectory falls back to the
// working directory.
constexpr size_t kPasswdBufferSize = 16 * 1024;

// Shared by the two setters and PersistentDataPath. There is no lock here, so set the roots before
// other threads ask for the path.
struct DataRoots {
    std::string appName = kDefaultAppName;
    std::string explicitRoot; // --data-dir; empty means the XDG default
    std::string resolved;     // cached answer of PersistentDataPath
    bool created = false;
};

// A function-local static is built on the first call, so static initialisers in other sources can
// already use it.
DataRoots& Roots() {
    static DataRoots roots;
    return roots;
}

std::string ErrnoText(int err) {
    return std::error_code(err, std::generic_category()).message();
}

// Tries an absolute HOME, then the account database, then ".". A relative HOME is skipped because
// its meaning would change with the working directory.
std::string HomeDirectory() {
    if (const char* home = std::getenv("HOME"); home && home[0] == '/') {
        return home;
    }
    std::vector<char> buffer(kPasswdBufferSize);
    passwd entry{};
    passwd* result = nullptr;
    // getpwuid_r also returns 0 when the user has no entry, and then leaves result null, so both
    // are tested.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result) == 0 && result &&
        result->pw_dir && result->pw_dir[0] == '/') {
        return result->pw_dir;
    }
    Log::Warning("[FileSystem::PersistentDataPath] no home directory, using the working directory");
    return ".";
}

// With HOME=/home/u and no XDG_DATA_HOME, "app" gives /home/u/.local/share/app. An empty name
// gives the base folder itself, which PersistentDataPath uses as the root for ResolveUnder.
std::string DefaultDataRoot(const std::string& appName) {
    // The XDG base directory rules ignore a relative XDG_DATA_HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
        return FileSystem::Combine(xdg, appName);
    }
    return FileSystem::Combine(FileSystem::Combine(HomeDirectory(), ".local/share"), appName);
}

// Purely textual: "a.txt" gives ".", "/a.txt" gives "/", "/x/a.txt" gives "/x". A result is never
// empty for these cases, so it can be passed to open.
std::string ParentDirectory(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    if (slash == 0) {
        return "/";
    }
    return path.substr(0, slash);
}

// write may accept only part of the buffer, so the loop advances by what was taken until nothing
// is left. On failure errno is still that of write, and the caller reports it.
bool WriteFully(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Null means a regular file. The other answers are worded to follow the path in a message.
const char* KindProblem(mode_t mode) {
    if (S_ISREG(mode)) {
        return nullptr;
    }
    return S_ISDIR(mode) ? "is a directory" : "is not a regular file";
}

// An empty file gives an empty container, while nullopt means the read failed. The method name is
// only used in log lines.
template <class Container> std::optional<Container> ReadWhole(const std::string& path, const char* method) {
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer forever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // A missing file is an ordinary answer for callers that probe, so it is not logged.
        if (errno != ENOENT) {
            Log::Warning(Format("[FileSystem::{0}] {1}: {2}", method, path, ErrnoText(errno)));
        }
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        Log::Warning(Format("[FileSystem::{0}] {1}: {2}", method, path, ErrnoText(errno)));
        ::close(fd);
        return std::nullopt;
    }
    if (const char* problem = KindProblem(st.st_mode)) {
        Log::Warning(Format("[FileSystem::{0}] {1} {2}", method, path, problem));
        ::close(fd);
        return std::nullopt;
    }
    Container out;
    // The size from fstat is only a first guess; the end is found by a read that returns 0.
    out.resize(static_cast<size_t>(st.st_size));
    size_t filled = 0;
    for (;;) {
        // A read of length zero would return 0 and pass for the end of the file, so there must
        // always be room. For an unchanged 100-byte file the first read fills 100, the buffer
        // grows to 4196, the next read returns 0 and the final resize cuts it back to 100.
        if (filled == out.size()) {
            out.resize(out.size() + 4096); // the file grew since fstat
        }
        const ssize_t n = ::read(fd, out.data() + filled, out.size() - filled);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            Log::Warning(Format("[FileSystem::{0}] {1}: {2}", method, path, ErrnoText(errno)));
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) {
            break;
        }
        filled += static_cast<size_t>(n);
    }
    ::close(fd);
    out.resize(filled);
    return out;
}

bool IsSeparator(char c) {
    return c == '/' || c == '\\';
}

bool HasDriveLetter(std::string_view s) {
    return s.size() >= 2 && s[1] == ':' && ((s[0] >= 'A' && s[0] <= 'Z') || (s[0] >= 'a' && s[0] <= 'z'));
}

} // namespace

// [Data roots]

void FileSystem::SetAppName(std::string name) {
    // Clearing both cached fields makes the next PersistentDataPath call resolve and create the
    // folder again.
    DataRoots& roots = Roots();
    roots.appName = name.empty() ? kDefaultAppName : std::move(name);
    roots.resolved.clear();
    roots.created = false;
}

// A non-empty root is created at once, so a bad path is logged here and not at the first later
// use. An empty path goes back to the default root, which is created on demand.
void FileSystem::SetDataRoot(std::string path) {
    DataRoots& roots = Roots();
    roots.explicitRoot = std::move(path);
    roots.resolved.clear();
    roots.created = false;
    if (!roots.explicitRoot.empty()) {
        PersistentDataPath();
    }
}

// Returns a reference to the cached string, so a later SetAppName or SetDataRoot changes what it
// refers to; copy it to keep it. While creation fails, each call tries and logs again, and the
// path is returned all the same.
const std::string& FileSystem::PersistentDataPath() {
    DataRoots& roots = Roots();
    if (roots.resolved.empty()) {
        // An explicit root is taken as given. The app name must pass ResolveUnder, so "../x"
        // cannot leave the base folder and falls back to the default name, while "a/b" is accepted
        // and gives nested folders.
        if (!roots.explicitRoot.empty()) {
            roots.resolved = roots.explicitRoot;
        } else if (auto path = ResolveUnder(DefaultDataRoot(""), roots.appName)) {
            roots.resolved = *path;
        } else {
            roots.resolved = DefaultDataRoot(kDefaultAppName); // an app name with separators or ".."
        }
    }
    if (!roots.created) {
        roots.created = CreateDirectory(roots.resolved);
        if (!roots.created) {
            Log::Error(Format("[FileSystem::PersistentDataPath] cannot create {0}", roots.resolved));
        }
    }
    return roots.resolved;
}

std::string FileSystem::CachePath() {
    std::string path = Combine(PersistentDataPath(), kCacheFolder);
    CreateDirectory(path);
    return path;
}

// [Queries]

bool FileSystem::FileExists(const std::string& path) {
    // stat follows symbolic links: a link to a regular file counts, a dangling one does not.
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FileSystem::DirectoryExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// nullopt means the path is a readable regular file. The texts carry no path, because callers put
// it in front.
std::optional<std::string> FileSystem::WhyNotAFile(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        return errno == ENOENT ? std::string(FileSystem::kDoesNotExist)
                               : "cannot be read: " + ErrnoText(errno);
    }
    if (const char* problem = KindProblem(st.st_mode)) {
        return std::string(problem);
    }
    if (::access(path.c_str(), R_OK) != 0) {
        return "cannot be read: " + ErrnoText(errno);
    }
    return std::nullopt;
}

std::optional<std::string> FileSystem::WhyNotADirectory(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        return errno == ENOENT ? std::string(FileSystem::kDoesNotExist)
                               : "cannot be opened: " + ErrnoText(errno);
    }
    if (!S_ISDIR(st.st_mode)) {
        return std::string("is not a directory");
    }
    return std::nullopt;
}

std::optional<uint64_t> FileSystem::FileSize(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return std::nullopt;
    }
    return static_cast<uint64_t>(st.st_size);
}

// Returns bare names, subfolders included, sorted because the directory order is unspecified. A
// folder that cannot be opened gives an empty list, and an error on the way ends the list early.
std::vector<std::string> FileSystem::List(const std::string& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    std::filesystem::directory_iterator it(dir, ec);
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// [Creating and deleting]

bool FileSystem::CreateDirectory(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // create_directories returns false for a folder that already exists, so success is judged by
    // what is there afterwards.
    return DirectoryExists(path);
}

// A path that is already gone counts as deleted. lstat looks at a link itself, so a link to a
// folder is unlinked and not refused.
bool FileSystem::Delete(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        return errno == ENOENT;
    }
    if (S_ISDIR(st.st_mode)) {
        Log::Warning(Format("[FileSystem::Delete] is a directory: {0}", path));
        return false;
    }
    // ENOENT here means someone else removed it after the lstat, which is the wanted result.
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

bool FileSystem::DeleteDirectory(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        return errno == ENOENT;
    }
    // Only the link goes; the folder it points to keeps its contents.
    if (S_ISLNK(st.st_mode)) {
        return ::unlink(path.c_str()) == 0 || errno == ENOENT;
    }
    if (!S_ISDIR(st.st_mode)) {
        Log::Warning(Format("[FileSystem::DeleteDirectory] not a directory: {0}", path));
        return false;
    }
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
    if (ec) {
        Log::Warning(Format("[FileSystem::DeleteDirectory] {0}: {1}", path, ec.message()));
    }
    // The answer depends on whether the path is gone, not on ec. errno is read only after this
    // lstat has failed, so it belongs to this call.
    return ::lstat(path.c_str(), &st) != 0 && errno == ENOENT;
}

// [Reading and writing]

std::optional<std::vector<uint8_t>> FileSystem::ReadAllBytes(const std::string& path) {
    return ReadWhole<std::vector<uint8_t>>(path, "ReadAllBytes");
}

std::optional<std::string> FileSystem::ReadAllText(const std::string& path) {
    return ReadWhole<std::string>(path, "ReadAllText");
}

// Readers see either the old content or the whole new one, because the target changes only in the
// rename. The order is write, fsync, close, rename, then fsync of the folder. A symbolic link at
// the path is replaced, not followed.
bool FileSystem::WriteAllBytes(const std::string& path, std::span<const uint8_t> data) {
    static std::atomic<uint64_t> s_tempCounter{0};
    if (path.empty() || path.back() == '/') {
        Log::Warning(Format("[FileSystem::WriteAllBytes] not a file path: {0}", path));
        return false;
    }
    // Same folder as the target: rename is only atomic within one file system.
    std::string tempPath;
    int fd = -1;
    for (int attempt = 0; attempt < kTempNameAttempts && fd < 0; ++attempt) {
        // For "a.txt", process 42 and counter 0 this gives "a.txt.tmp-42-0". The atomic counter
        // keeps threads of one process on different names.
        tempPath = Format("{0}.tmp-{1}-{2}", path, static_cast<long long>(::getpid()),
                          static_cast<unsigned long long>(s_tempCounter.fetch_add(1)));
        fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666); // the umask applies
        // Another name only helps against EEXIST; a missing folder or a full disk would fail
        // again.
        if (fd < 0 && errno != EEXIST) {
            break;
        }
    }
    if (fd < 0) {
        Log::Warning(Format("[FileSystem::WriteAllBytes] {0}: {1}", path, ErrnoText(errno)));
        return false;
    }
    const auto fail = [&](const char* step) {
        // Saved first, since close and unlink may overwrite errno before it is logged.
        const int err = errno;
        if (fd >= 0) {
            ::close(fd);
        }
        ::unlink(tempPath.c_str());
        Log::Warning(
            Format("[FileSystem::WriteAllBytes] {0} failed for {1}: {2}", step, path, ErrnoText(err)));
        return false;
    };
    if (!WriteFully(fd, data.data(), data.size())) {
        return fail("write");
    }
    // The data must be on disk before the rename makes it visible, or a power cut could leave an empty file.
    if (::fsync(fd) != 0) {
        return fail("fsync");
    }
    const int closeResult = ::close(fd);
    // Cleared before the result is checked, so that fail does not close the same descriptor twice.
    fd = -1;
    if (closeResult != 0) {
        return fail("close");
    }
    if (::rename(tempPath.c_str(), path.c_str()) != 0) {
        return fail("rename");
    }
    // Make the rename itself durable.
    const int dirFd = ::open(ParentDirectory(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Best effort: the new file is already in place, so a failure here does not turn the result
    // into false.
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

bool FileSystem::WriteAllText(const std::string& path, std::string_view text) {
    return WriteAllBytes(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

// [Paths]

std::string FileSystem::Combine(std::string_view a, std::string_view b) {
    // An absolute second part replaces the first: "data" and "/x" give "/x", while "data" and "x"
    // give "data/x". Nothing is normalised, so ".." stays in the result.
    if (a.empty() || (!b.empty() && b.front() == '/')) {
        return std::string(b);
    }
    if (b.empty()) {
        return std::string(a);
    }
    std::string out(a);
    if (out.back() != '/') {
        out += '/';
    }
    out += b;
    return out;
}

// Works on the text alone and never asks the disk, so links are not resolved. Under "/data/", the
// input "a/./b/../c" keeps a and c and gives "/data/a/c".
std::optional<std::string> FileSystem::ResolveUnder(const std::string& root, std::string_view relative) {
    const auto reject = [&]() -> std::optional<std::string> {
        Log::Warning(Format("[FileSystem::ResolveUnder] rejected: {0}", relative));
        return std::nullopt;
    };
    // The NUL test matters because c_str() users would stop at it and see a shorter path than the
    // one checked here.
    if (root.empty() || relative.empty() || IsSeparator(relative.front()) || HasDriveLetter(relative) ||
        relative.find('\0') != std::string_view::npos) {
        return reject();
    }
    std::vector<std::string_view> segments;
    size_t start = 0;
    while (start <= relative.size()) {
        size_t end = start;
        while (end < relative.size() && !IsSeparator(relative[end])) {
            ++end;
        }
        const std::string_view segment = relative.substr(start, end - start);
        if (segment == "..") {
            // ".." may only cancel a segment given earlier: "a/../../b" drops a, then finds
            // nothing left to drop and is rejected.
            if (segments.empty()) {
                return reject();
            }
            segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
        start = end + 1;
    }
    if (segments.empty()) {
        return reject(); // the root itself: deleting or overwriting it would take everything below
    }
    std::string out = root;
    // A root of "/" keeps its slash; the test in the loop below then avoids "//a".
    while (out.size() > 1 && out.back() == '/') {
        out.pop_back();
    }
    for (std::string_view segment : segments) {
        if (out.back() != '/') {
            out += '/';
        }
        out += segment;
    }
    return out;
}

} // namespace engine
