/*
 * Builds, prints and reads back a short text record of a file's size and SHA-256 digest, and
 * checks bytes against it. ToText writes three keyed lines, which Parse takes in any order. Both
 * rely on the same key constants, so a changed key also makes texts written earlier unreadable.
 */
#include "levelgen/Manifest.h"

#include <cstdio>
#include <openssl/evp.h>
#include <stdexcept>

namespace levelgen {

namespace {
constexpr std::string_view kVersionKey = "ManifestFileVersion: ";
constexpr std::string_view kSizeKey = "ContentSize: ";
constexpr std::string_view kHashKey = "SHA256: ";

bool ParseUnsigned(std::string_view text, uint64_t& out) {
    // Nineteen digits stay below 10^19, which fits in 64 bits, so the sum below cannot overflow.
    // The output is left untouched on failure.
    if (text.empty() || text.size() > 19) {
        return false;
    }
    uint64_t v = 0;
    for (char ch : text) {
        if (ch < '0' || ch > '9') {
            return false;
        }
        v = v * 10 + static_cast<uint64_t>(ch - '0');
    }
    out = v;
    return true;
}
} // namespace

std::string Manifest::Sha256Hex(const std::vector<uint8_t>& content) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(content.data(), content.size(), digest, &length, EVP_sha256(), nullptr) != 1) {
        throw std::runtime_error("SHA-256 digest failed");
    }
    static const char* kHex = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        // The high half of the byte goes first: 0xAF becomes "af", in the lower case that Parse
        // demands.
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 15];
    }
    return hex;
}

Manifest Manifest::Of(const std::vector<uint8_t>& content) {
    Manifest m;
    m.size = content.size();
    m.sha256 = Sha256Hex(content);
    return m;
}

std::string Manifest::ToText() const {
    return std::string(kVersionKey) + std::to_string(version) + "\n" + std::string(kSizeKey) +
           std::to_string(size) + "\n" + std::string(kHashKey) + sha256 + "\n";
}

std::optional<Manifest> Manifest::Parse(std::string_view text) {
    Manifest m;
    bool haveVersion = false;
    bool haveSize = false;
    bool haveHash = false;
    while (!text.empty()) {
        size_t end = text.find('\n');
        // Without a newline, end is npos and substr takes the rest, so an unfinished last line is
        // still read.
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Accepts text whose lines end in CR LF; the digest would otherwise be 65 characters long
        // and fail its check.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        uint64_t value = 0;
        if (line.starts_with(kVersionKey)) {
            if (!ParseUnsigned(line.substr(kVersionKey.size()), value)) {
                return std::nullopt;
            }
            m.version = static_cast<int>(value);
            haveVersion = true;
        } else if (line.starts_with(kSizeKey)) {
            if (!ParseUnsigned(line.substr(kSizeKey.size()), value)) {
                return std::nullopt;
            }
            m.size = value;
            haveSize = true;
        } else if (line.starts_with(kHashKey)) {
            m.sha256 = std::string(line.substr(kHashKey.size()));
            // Worked out anew for each hash line, so when the key is repeated the last line
            // decides.
            haveHash =
                m.sha256.size() == 64 && m.sha256.find_first_not_of("0123456789abcdef") == std::string::npos;
        } // other lines are for later versions and are skipped
    }
    if (!haveVersion || !haveSize || !haveHash) {
        return std::nullopt;
    }
    return m;
}

bool Manifest::Matches(const std::vector<uint8_t>& content) const {
    // The cheap size check comes first, so content of another length is refused without hashing.
    return size == content.size() && sha256 == Sha256Hex(content);
}

} // namespace levelgen
