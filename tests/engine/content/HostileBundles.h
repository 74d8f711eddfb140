#pragma once
// Bundles a reader must refuse, built byte by byte, with the refusal each must give. The rejection tests
// check them; the fuzz corpus holds them (fuzz/corpus/bundle/refuse_*).
#include <cstdint>
#include <string>
#include <vector>

#include "ZipBytes.h"

namespace contenttest {

struct HostileBundle {
    std::string name;
    std::vector<uint8_t> bytes;
    std::string asset; // "": refused when opened; else the asset whose load fails
    std::string error; // a part of the expected error text
    bool inCorpus = true;
};

std::vector<HostileBundle> HostileBundles();
// "refuse_" + the name with anything but a-z 0-9 as '_'.
std::string CorpusFileName(const HostileBundle& hostile);

} // namespace contenttest
