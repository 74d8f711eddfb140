/*
 * Turns resource names into files below one process-wide root directory and reads them as text,
 * bytes or JSON. A name is first checked for absolute forms and parts such as "..", then tried
 * with a list of extensions in order, and the first usable file wins. The load calls go through
 * Locate, which logs why nothing was found, while ResolveFile logs refused names but keeps quiet
 * about missing ones. A name that is refused or not found gives an empty optional.
 */
#include "engine/io/Resources.h"

#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/io/FileSystem.h"

namespace engine {
namespace {
// Allocated once and never freed, so the root stays usable even while static objects are destroyed
// at exit.
std::string& RootDir() {
    static std::string* root = new std::string("resources");
    return *root;
}

bool IsSafe(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos) {
        return false;
    }
    // Splits on '/' and refuses empty, "." and ".." parts. The loop runs while start <= size so
    // that a trailing slash is caught: for "ui/" start becomes 3, equal to the size, and the last
    // part is empty.
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) {
            end = path.size();
        }
        std::string_view seg = path.substr(start, end - start);
        if (seg == ".." || seg == "." || seg.empty()) {
            return false;
        }
        start = end + 1;
    }
    return true;
}

// The first candidate that is a regular file; otherwise, in `problem`, why the first one that exists is not
// usable (a folder or a FIFO named like the resource), or nothing when none exists.
std::optional<std::string> FindFile(std::string_view path, std::initializer_list<std::string_view> exts,
                                    std::string* problem) {
    std::string base = RootDir() + "/" + std::string(path);
    // The order of exts is the priority: with the default root, "ui/menu" and {".json", ""} try
    // resources/ui/menu.json before resources/ui/menu.
    for (std::string_view ext : exts) {
        std::string candidate = base + std::string(ext);
        std::optional<std::string> why = FileSystem::WhyNotAFile(candidate);
        if (!why) {
            return candidate;
        }
        struct stat st {};
        if (problem && problem->empty() && ::stat(candidate.c_str(), &st) == 0) { // there, but not usable
            *problem = candidate + " " + *why;
        }
    }
    return std::nullopt;
}

std::optional<std::string> Locate(std::string_view path, std::initializer_list<std::string_view> exts,
                                  const char* method) {
    if (!IsSafe(path)) {
        Log::Error("[Resources::ResolveFile] refused path: " + std::string(path));
        return std::nullopt;
    }
    std::string problem;
    std::optional<std::string> file = FindFile(path, exts, &problem);
    if (!file) {
        Log::Warning(Format("[Resources::{0}] {1}", method,
                            problem.empty() ? "not found: " + std::string(path) : problem));
    }
    return file;
}
} // namespace

void Resources::SetRoot(std::string dir) {
    // FindFile adds its own slash, so "data//" is stored as "data". A lone "/" is kept.
    while (dir.size() > 1 && dir.back() == '/') {
        dir.pop_back();
    }
    RootDir() = std::move(dir);
}

const std::string& Resources::Root() {
    return RootDir();
}

std::optional<std::string> Resources::ResolveFile(std::string_view path,
                                                  std::initializer_list<std::string_view> exts) {
    if (!IsSafe(path)) {
        Log::Error("[Resources::ResolveFile] refused path: " + std::string(path));
        return std::nullopt;
    }
    return FindFile(path, exts, nullptr);
}

bool Resources::Exists(std::string_view path) {
    return Exists(path, {".json", ".txt", ".bytes", ""});
}

std::optional<std::vector<uint8_t>> Resources::LoadBytes(std::string_view path) {
    return LoadBytes(path, {".bytes", ".bin", ""});
}

bool Resources::Exists(std::string_view path, std::initializer_list<std::string_view> exts) {
    // Checking first keeps ResolveFile from logging an error, so a refused name is simply false
    // here.
    return IsSafe(path) && ResolveFile(path, exts).has_value();
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    auto file = Locate(path, {".json", ".txt", ".bytes", ""}, "LoadText");
    if (!file) {
        return std::nullopt;
    }
    return FileSystem::ReadAllText(*file);
}

std::optional<std::vector<uint8_t>> Resources::LoadBytes(std::string_view path,
                                                         std::initializer_list<std::string_view> exts) {
    auto file = Locate(path, exts, "LoadBytes");
    if (!file) {
        return std::nullopt;
    }
    return FileSystem::ReadAllBytes(*file);
}

std::optional<nlohmann::ordered_json> Resources::LoadJson(std::string_view path) {
    auto text = LoadText(path);
    if (!text) {
        return std::nullopt;
    }
    // With exceptions off, a syntax error yields a discarded value instead of a throw. A file
    // holding just null parses and returns a JSON null, which is not the same as an empty
    // optional.
    auto doc = nlohmann::ordered_json::parse(*text, nullptr, false);
    if (doc.is_discarded()) {
        Log::Error("[Resources::LoadJson] malformed JSON: " + std::string(path));
        return std::nullopt;
    }
    return doc;
}

} // namespace engine
