#pragma once
// Whole-file helpers and the application's data folders. Every path built from data (names from servers,
// bundles, configurations) goes through ResolveUnder so that it cannot leave its root; whole-file writes are
// atomic (a reader sees the old file or the new one, never a mix).
//
// The data roots are set once at start-up, before other threads use them; the file helpers themselves hold
// no state and may be called from any thread.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FileSystem {
public:
    // Picks the default data folder: $XDG_DATA_HOME/<app> (when absolute) or ~/.local/share/<app>.
    static void SetAppName(std::string name);
    // An explicit data folder (--data-dir); created at once. An empty path returns to the default.
    static void SetDataRoot(std::string path);
    // The data folder, created on first use.
    static const std::string& PersistentDataPath();
    // <data>/cache, created if missing.
    static std::string CachePath();

    static bool FileExists(const std::string& path);      // a regular file (symbolic links followed)
    static bool DirectoryExists(const std::string& path); // a directory (symbolic links followed)
    // Why `path` cannot be read as a file, worded to follow the path ("<path> is a directory"): nullopt for a
    // readable regular file, otherwise "does not exist", "is a directory", "is not a regular file" (a FIFO,
    // a socket, a device) or "cannot be read: <the system's reason>". Messages about a path that is not
    // usable should say this rather than "not found".
    static std::optional<std::string> WhyNotAFile(const std::string& path);
    static constexpr const char* kDoesNotExist = "does not exist"; // the one answer that is not a wrong kind
    // The same for a folder: nullopt for a directory, otherwise "does not exist", "is not a directory" or
    // "cannot be opened: <the system's reason>".
    static std::optional<std::string> WhyNotADirectory(const std::string& path);
    // Recursive; true when the directory exists afterwards.
    static bool CreateDirectory(const std::string& path);

    // Nullopt for anything but a readable regular file, logged with the reason (a missing file silently).
    // Never blocks on a FIFO.
    static std::optional<std::vector<uint8_t>> ReadAllBytes(const std::string& path);
    static std::optional<std::string> ReadAllText(const std::string& path);
    // Writes a temporary file in the same folder, syncs it, renames it over `path` and syncs the folder. The
    // folder must exist. False (and a log line) on any failure, leaving the old file untouched.
    static bool WriteAllBytes(const std::string& path, std::span<const uint8_t> data);
    static bool WriteAllText(const std::string& path, std::string_view text);

    // Both are true when nothing is left at `path` afterwards (a missing path counts as deleted). Delete
    // refuses directories and DeleteDirectory refuses files, so a mix-up never removes the wrong kind.
    static bool Delete(const std::string& path);
    static bool
    DeleteDirectory(const std::string& path); // recursive; symbolic links are removed, not followed
    // Entry names (files and folders) of a directory, sorted; empty when it is not a readable directory.
    static std::vector<std::string> List(const std::string& dir);
    static std::optional<uint64_t> FileSize(const std::string& path);

    // Joins two path parts with one '/'. An absolute `b` replaces `a`, so never pass data here: use
    // ResolveUnder.
    static std::string Combine(std::string_view a, std::string_view b);

    // Joins `relative` to `root`, normalises it lexically ('\' counts as a separator, "." and empty segments
    // drop, ".." climbs) and returns it only when it names something strictly below root. Absolute paths,
    // drive letters, NUL bytes, an empty result and any climb above root are refused with the log line
    // "[FileSystem::ResolveUnder] rejected: <relative>". Symbolic links below root are not resolved.
    static std::optional<std::string> ResolveUnder(const std::string& root, std::string_view relative);
};

} // namespace engine
