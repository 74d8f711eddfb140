/*
 * Reads, writes and computes a small text record holding a version, a byte count and a SHA-256
 * digest. Parse and ToText convert between the record and "key: value" lines. Of and OfFile build
 * one from memory or from a file read in chunks, and Matches checks content against it. Digests
 * are held as lowercase hex, so plain string comparison is enough.
 */
#include "engine/io/Manifest.h"

#include <cstdio>
#include <memory>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <vector>

#include "engine/io/FileSystem.h"

namespace engine {

namespace {
constexpr std::string_view kVersionKey = "ManifestFileVersion";
constexpr std::string_view kSizeKey = "ContentSize";
constexpr std::string_view kHashKey = "SHA256";
constexpr size_t kHashHexDigits = 64;
constexpr size_t kReadChunk = 64 * 1024; // file digests stream in pieces of this size

std::string_view TrimSpaces(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    return s;
}

// Accepts digits only, so a sign, a space or an empty text fails, and out is then left untouched.
// "42" runs 0, 4, 4 * 10 + 2 = 42.
bool ParseUnsigned(std::string_view text, uint64_t& out) {
    if (text.empty() || text.size() > 19) { // 19 digits always fit in 64 bits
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

// The high half of each byte comes first: 0xAF becomes "af".
std::string Hex(const unsigned char* digest, unsigned int length) {
    static const char* kHex = "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 15];
    }
    return hex;
}

// unique_ptr skips its deleter for a null pointer, so a failed allocation or fopen never reaches
// these calls.
struct DigestDeleter {
    void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};
struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};
} // namespace

// A malformed value under a known key rejects the whole text, as does a missing size or digest.
// The version may be absent and then keeps its default. Lines without a colon are skipped, and
// when a key is repeated the last value wins.
std::optional<Manifest> Manifest::Parse(std::string_view text) {
    Manifest m;
    bool haveSize = false;
    bool haveHash = false;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Without a final newline, find gives npos: the line is then the rest of the text, and
        // emptying text ends the loop.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        size_t colon = line.find(':');
        if (colon == std::string_view::npos) {
            continue;
        }
        std::string_view key = TrimSpaces(line.substr(0, colon));
        std::string_view value = TrimSpaces(line.substr(colon + 1));
        uint64_t number = 0;
        if (key == kVersionKey) {
            // The upper bound keeps the cast to int below from changing the number.
            if (!ParseUnsigned(value, number) || number == 0 || number > INT32_MAX) {
                return std::nullopt;
            }
            m.version = static_cast<int>(number);
        } else if (key == kSizeKey) {
            if (!ParseUnsigned(value, number)) {
                return std::nullopt;
            }
            m.contentSize = number;
            haveSize = true;
        } else if (key == kHashKey) {
            if (value.size() != kHashHexDigits ||
                value.find_first_not_of("0123456789abcdefABCDEF") != std::string_view::npos) {
                return std::nullopt;
            }
            m.sha256.assign(value);
            // Lowercase is the form Hex produces, and Matches compares the strings exactly.
            for (char& c : m.sha256) {
                if (c >= 'A' && c <= 'F') {
                    c = static_cast<char>(c - 'A' + 'a');
                }
            }
            haveHash = true;
        } // other keys belong to later versions
    }
    if (!haveSize || !haveHash) {
        return std::nullopt;
    }
    return m;
}

std::string Manifest::ToText() const {
    return std::string(kVersionKey) + ": " + std::to_string(version) + "\n" + std::string(kSizeKey) + ": " +
           std::to_string(contentSize) + "\n" + std::string(kHashKey) + ": " + sha256 + "\n";
}

// Returns an empty string if the digest cannot be computed.
std::string Manifest::Sha256Hex(std::span<const uint8_t> content) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(content.data(), content.size(), digest, &length, EVP_sha256(), nullptr) != 1) {
        return {};
    }
    return Hex(digest, length);
}

Manifest Manifest::Of(std::span<const uint8_t> content) {
    Manifest m;
    m.contentSize = content.size();
    m.sha256 = Sha256Hex(content);
    return m;
}

// error may be null; it is written only on failure. The file is never held in memory as a whole,
// so its size does not matter.
std::optional<Manifest> Manifest::OfFile(const std::string& path, std::string* error) {
    auto fail = [error](std::string why) {
        if (error) {
            *error = std::move(why);
        }
        return std::nullopt;
    };
    // A folder would open and then fail to read; a FIFO would block the open.
    if (struct stat st{}; ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        // WhyNotAFile looks at the path again and may find it changed since the stat, hence the
        // fallback text.
        return fail(path + " " + FileSystem::WhyNotAFile(path).value_or("is not a regular file"));
    }
    std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        return fail("cannot open " + path);
    }
    std::unique_ptr<EVP_MD_CTX, DigestDeleter> ctx(EVP_MD_CTX_new());
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1) {
        return fail("SHA-256 is unavailable");
    }
    std::vector<unsigned char> buffer(kReadChunk);
    uint64_t total = 0;
    // fread returns 0 both at the end and on an error; the ferror test after the loop tells them
    // apart.
    while (size_t n = std::fread(buffer.data(), 1, buffer.size(), file.get())) {
        if (EVP_DigestUpdate(ctx.get(), buffer.data(), n) != 1) {
            return fail("SHA-256 failed");
        }
        // Counting the bytes that were hashed, instead of asking stat, keeps size and digest about
        // the same data even if the file changes meanwhile.
        total += n;
    }
    if (std::ferror(file.get())) {
        return fail("cannot read " + path);
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(ctx.get(), digest, &length) != 1) {
        return fail("SHA-256 failed");
    }
    Manifest m;
    m.contentSize = total;
    m.sha256 = Hex(digest, length);
    return m;
}

bool Manifest::Matches(std::span<const uint8_t> content) const {
    // The size is compared first, so content of another length is turned down without hashing it.
    return contentSize == content.size() && sha256 == Sha256Hex(content);
}

} // namespace engine
