#pragma once
// What the device reports about itself for the start-up's device-data event: memory, processor, graphics
// device and screen. Values that the system does not report are 0 or empty.
#include <string>

struct DeviceInfo {
    int ramMb = 0;
    std::string gpuName;
    std::string cpuName;
    int cpuCores = 0;
    int cpuFreqMhz = 0;
    int screenWidth = 0;  // pixels
    int screenHeight = 0; // pixels
    float screenDpi = 0;

    static DeviceInfo Read();
    // From the text of /proc/meminfo and /proc/cpuinfo (tests feed their own).
    static void ParseMemInfo(const std::string& text, DeviceInfo& out);
    static void ParseCpuInfo(const std::string& text, DeviceInfo& out);
};
