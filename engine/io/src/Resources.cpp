#include "engine/io/Resources.h"

#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"

namespace engine {
namespace {
std::string& RootDir() {
    static std::string* root = new std::string("resources");
    return *root;
}

bool IsSafe(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos) {
        return false;
    }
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

bool IsRegularFile(const std::string& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<std::string> ReadFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
} // namespace

void Resources::SetRoot(std::string dir) {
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
    std::string base = RootDir() + "/" + std::string(path);
    for (std::string_view ext : exts) {
        std::string candidate = base + std::string(ext);
        if (IsRegularFile(candidate)) {
            return candidate;
        }
    }
    return std::nullopt;
}

bool Resources::Exists(std::string_view path) {
    return Exists(path, {".json", ".txt", ".bytes", ""});
}

std::optional<std::vector<uint8_t>> Resources::LoadBytes(std::string_view path) {
    return LoadBytes(path, {".bytes", ".bin", ""});
}

bool Resources::Exists(std::string_view path, std::initializer_list<std::string_view> exts) {
    return IsSafe(path) && ResolveFile(path, exts).has_value();
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    auto file = ResolveFile(path, {".json", ".txt", ".bytes", ""});
    if (!file) {
        Log::Warning("[Resources::LoadText] not found: " + std::string(path));
        return std::nullopt;
    }
    return ReadFile(*file);
}

std::optional<std::vector<uint8_t>> Resources::LoadBytes(std::string_view path,
                                                         std::initializer_list<std::string_view> exts) {
    auto file = ResolveFile(path, exts);
    if (!file) {
        Log::Warning("[Resources::LoadBytes] not found: " + std::string(path));
        return std::nullopt;
    }
    auto text = ReadFile(*file);
    if (!text) {
        return std::nullopt;
    }
    return std::vector<uint8_t>(text->begin(), text->end());
}

std::optional<nlohmann::ordered_json> Resources::LoadJson(std::string_view path) {
    auto text = LoadText(path);
    if (!text) {
        return std::nullopt;
    }
    auto doc = nlohmann::ordered_json::parse(*text, nullptr, false);
    if (doc.is_discarded()) {
        Log::Error("[Resources::LoadJson] malformed JSON: " + std::string(path));
        return std::nullopt;
    }
    return doc;
}

} // namespace engine
