/*
 * Fills one DeviceInfo record: both /proc texts are read whole and searched line by line for a
 * key, and the remaining fields come from the thread library, the graphics device and the input
 * layer. The parsers touch only the record they are given, so they can run on any text.
 */
#include "core/util/DeviceInfo.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/base/Format.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderBackend.h"

namespace {
// A file that cannot be opened gives an empty text, in which ValueOf finds nothing.
std::string ReadSmallFile(const char* path) {
    std::ifstream in(path);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The value after "key<spaces>:" on the first line that starts with key; empty when absent.
std::string ValueOf(const std::string& text, std::string_view key) {
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind(key, 0) != 0) {
            continue;
        }
        size_t colon = line.find(':');
        if (colon == std::string::npos) {
            continue;
        }
        return engine::Trim(line.substr(colon + 1));
    }
    return {};
}
} // namespace

void DeviceInfo::ParseMemInfo(const std::string& text, DeviceInfo& out) {
    // "MemTotal:       16314380 kB"
    std::string total = ValueOf(text, "MemTotal");
    int kb = 0;
    // Only the digits before the unit are parsed: 16314380 kB becomes 15932 MB, with the remainder
    // dropped.
    if (engine::ParseInt(total.substr(0, total.find(' ')), kb)) {
        out.ramMb = kb / 1024;
    }
}

void DeviceInfo::ParseCpuInfo(const std::string& text, DeviceInfo& out) {
    out.cpuName = ValueOf(text, "model name");
    if (out.cpuName.empty()) {
        out.cpuName = ValueOf(text, "Hardware"); // ARM kernels name the chip here
    }
    float mhz = 0;
    // ValueOf stops at the first match, so the first listed core stands for all.
    if (engine::ParseFloat(ValueOf(text, "cpu MHz"), mhz)) {
        out.cpuFreqMhz = static_cast<int>(std::lround(mhz));
    }
}

DeviceInfo DeviceInfo::Read() {
    DeviceInfo info;
    ParseMemInfo(ReadSmallFile("/proc/meminfo"), info);
    ParseCpuInfo(ReadSmallFile("/proc/cpuinfo"), info);
    // The library may return 0 when the count is unknown.
    info.cpuCores = static_cast<int>(std::thread::hardware_concurrency());
    if (engine::Graphics* g = engine::Graphics::Find(); g && g->HasDevice()) {
        info.gpuName = g->Backend().Name();
    }
    engine::Vec2 screen = engine::Input::ScreenSize();
    info.screenWidth = static_cast<int>(screen.x);
    info.screenHeight = static_cast<int>(screen.y);
    info.screenDpi = engine::Input::ScreenDpi();
    return info;
}
