#pragma once
// Application resources, asked for by path without extension ("prefabs/Dialog", "sounds/click"),
// case-sensitive, under one read-only root folder. A missing resource is an empty result and a log line; the
// line names the culprit when a folder or a FIFO stands where the file should be.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Resources {
public:
    static void SetRoot(std::string dir);
    static const std::string& Root();

    // The file behind a resource path: tries each extension in order (an empty one means the path as given).
    // Paths with "..", a leading '/' or a backslash are refused.
    static std::optional<std::string> ResolveFile(std::string_view path,
                                                  std::initializer_list<std::string_view> exts);
    static bool Exists(std::string_view path); // as a text resource
    static bool Exists(std::string_view path, std::initializer_list<std::string_view> exts);

    // Text resources: ".json", ".txt", ".bytes" or no extension.
    static std::optional<std::string> LoadText(std::string_view path);
    static std::optional<std::vector<uint8_t>> LoadBytes(std::string_view path); // ".bytes", ".bin" or none
    static std::optional<std::vector<uint8_t>> LoadBytes(std::string_view path,
                                                         std::initializer_list<std::string_view> exts);
    // Parsed JSON (insertion-ordered objects); a malformed document is logged and yields nullopt.
    static std::optional<nlohmann::ordered_json> LoadJson(std::string_view path);
};

} // namespace engine
