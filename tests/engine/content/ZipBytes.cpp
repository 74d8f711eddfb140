/*
 * Builds zip archives in memory by collecting entries and then writing them out in one pass: local
 * headers with their data, the central directory, and the end record. Sizes and checksums are
 * fixed when an entry is added, and the final pass copies them unchecked into both headers, which
 * is how a false size or an odd name reaches the archive. Patching works the other way round, from
 * the end record to the directory to the local header, overwriting in place so that no offset
 * moves. The PNG helper shares the checksum, since PNG and zip use the same CRC-32.
 */
#include "ZipBytes.h"

#include <stdexcept>

namespace contenttest {

namespace {
constexpr uint32_t kLocalSignature = 0x04034b50;
constexpr uint32_t kCentralSignature = 0x02014b50;
constexpr uint32_t kEndSignature = 0x06054b50;
constexpr uint16_t kVersion = 20;
// The DOS date packs years since 1980 from bit 9, the month from bit 5 and the day below, which
// gives 33 here. A fixed date makes equal entries give equal bytes.
constexpr uint16_t kDate1980 = (0 << 9) | (1 << 5) | 1; // 1980-01-01
// A stored deflate block gives its length in 16 bits, so longer data must be split.
constexpr size_t kMaxStoredBlock = 65535;

// Writes the low 16 bits, low byte first, and drops the rest: 0x12345 goes out as 45 23.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xffff);
    Put16(out, v >> 16);
}
// Each byte is widened before the shift so that a top byte of 0x80 or more does not shift into the
// sign of an int. The caller must keep all four bytes inside the vector.
uint32_t Get32(const std::vector<uint8_t>& in, size_t at) {
    return uint32_t{in[at]} | (uint32_t{in[at + 1]} << 8) | (uint32_t{in[at + 2]} << 16) |
           (uint32_t{in[at + 3]} << 24);
}
uint16_t Get16(const std::vector<uint8_t>& in, size_t at) {
    return static_cast<uint16_t>(in[at] | (in[at + 1] << 8));
}
void Set32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out[at + i] = static_cast<uint8_t>(v >> (8 * i));
    }
}
} // namespace

uint32_t ZipBytes::Crc32(const std::vector<uint8_t>& bytes) {
    uint32_t crc = 0xffffffffu;
    for (uint8_t b : bytes) {
        crc ^= b;
        for (int k = 0; k < 8; ++k) {
            // The subtraction turns the lowest bit into a mask, all ones for 1 and zero for 0, so
            // the polynomial is applied only when a 1 is shifted out. Empty input never gets here
            // and yields 0.
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

ZipBytes& ZipBytes::Add(std::string name, const std::vector<uint8_t>& bytes) {
    m_entries.push_back(
        {std::move(name), bytes, Method::Store, Crc32(bytes), static_cast<uint32_t>(bytes.size())});
    return *this;
}

ZipBytes& ZipBytes::Add(std::string name, const std::string& text) {
    return Add(std::move(name), Bytes(text));
}

// The loop body runs at least once, so empty input still gets the final block that deflate
// requires: 01 00 00 ff ff. For 70000 bytes it writes blocks of 65535 and 4465, and with 5 header
// bytes each the data is 70010 bytes long.
ZipBytes& ZipBytes::AddDeflated(std::string name, const std::vector<uint8_t>& bytes,
                                std::optional<uint32_t> declaredSize) {
    std::vector<uint8_t> data;
    size_t at = 0;
    do {
        const size_t n = std::min(kMaxStoredBlock, bytes.size() - at);
        const bool last = at + n == bytes.size();
        data.push_back(last ? 1 : 0); // BFINAL, BTYPE 00 (stored), padded to the byte
        Put16(data, static_cast<uint32_t>(n));
        // The length is followed by its complement, which readers compare: 5 is written as 0005
        // and then fffa.
        Put16(data, static_cast<uint32_t>(~n & 0xffff));
        data.insert(data.end(), bytes.begin() + static_cast<long>(at),
                    bytes.begin() + static_cast<long>(at + n));
        at += n;
    } while (at < bytes.size());
    // An overridden size changes only the declared number. The checksum and the blocks still
    // describe the real bytes.
    m_entries.push_back({std::move(name), std::move(data), Method::Deflate, Crc32(bytes),
                         declaredSize.value_or(static_cast<uint32_t>(bytes.size()))});
    return *this;
}

std::vector<uint8_t> ZipBytes::Finish() const {
    std::vector<uint8_t> out;
    std::vector<uint32_t> offsets;
    for (const Entry& e : m_entries) {
        // Taken before the header is written, so it is the position of the local header itself,
        // which the directory entry must point to.
        offsets.push_back(static_cast<uint32_t>(out.size()));
        Put32(out, kLocalSignature);
        Put16(out, kVersion);
        Put16(out, 0); // flags
        Put16(out, static_cast<uint16_t>(e.method));
        Put16(out, 0); // time
        Put16(out, kDate1980);
        Put32(out, e.crc);
        Put32(out, static_cast<uint32_t>(e.data.size()));
        Put32(out, e.size);
        Put16(out, static_cast<uint32_t>(e.name.size()));
        Put16(out, 0); // extra
        out.insert(out.end(), e.name.begin(), e.name.end());
        out.insert(out.end(), e.data.begin(), e.data.end());
    }
    const uint32_t directory = static_cast<uint32_t>(out.size());
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const Entry& e = m_entries[i];
        Put32(out, kCentralSignature);
        Put16(out, 0x0314); // made by: Unix, 2.0
        Put16(out, kVersion);
        Put16(out, 0);
        Put16(out, static_cast<uint16_t>(e.method));
        Put16(out, 0);
        Put16(out, kDate1980);
        Put32(out, e.crc);
        Put32(out, static_cast<uint32_t>(e.data.size()));
        Put32(out, e.size);
        Put16(out, static_cast<uint32_t>(e.name.size()));
        Put16(out, 0); // extra
        Put16(out, 0); // comment
        Put16(out, 0); // disk
        Put16(out, 0); // internal attributes
        // The upper half holds the Unix mode, here a regular file with rw-r--r--, which fits the
        // Unix host in the made-by field.
        Put32(out, 0100644u << 16);
        Put32(out, offsets[i]);
        out.insert(out.end(), e.name.begin(), e.name.end());
    }
    const uint32_t directorySize = static_cast<uint32_t>(out.size()) - directory;
    Put32(out, kEndSignature);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, static_cast<uint32_t>(m_entries.size()));
    Put16(out, static_cast<uint32_t>(m_entries.size()));
    Put32(out, directorySize);
    Put32(out, directory);
    // The zero comment length makes the end record exactly 22 bytes long and the last thing in the
    // archive, where PatchDeclaredSize looks for it.
    Put16(out, 0);
    return out;
}

void ZipBytes::PatchDeclaredSize(std::vector<uint8_t>& zip, size_t index, uint32_t size) {
    constexpr size_t kEndBytes = 22; // the archives patched here carry no comment
    if (zip.size() < kEndBytes || Get32(zip, zip.size() - kEndBytes) != kEndSignature) {
        throw std::runtime_error("no end of central directory");
    }
    size_t at = Get32(zip, zip.size() - kEndBytes + 16);
    // The loop needs no bound of its own: past the last entry the position falls on the end
    // record, whose signature differs, and the throw ends it.
    for (size_t i = 0;; ++i) {
        if (Get32(zip, at) != kCentralSignature) {
            throw std::runtime_error("entry index out of range");
        }
        const size_t nameLength = Get16(zip, at + 28);
        const size_t extraLength = Get16(zip, at + 30);
        const size_t commentLength = Get16(zip, at + 32);
        if (i == index) {
            // The inflated size sits at byte 24 of a directory entry but at byte 22 of a local
            // header. Both are changed so that a reader meets the same number whichever it trusts.
            Set32(zip, at + 24, size);
            const size_t local = Get32(zip, at + 42);
            Set32(zip, local + 22, size);
            return;
        }
        // A directory entry is 46 fixed bytes followed by three parts of variable length.
        at += 46 + nameLength + extraLength + commentLength;
    }
}

std::vector<uint8_t> PngHeaderOnly(uint32_t width, uint32_t height) {
    std::vector<uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    auto be32 = [&png](uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            png.push_back(static_cast<uint8_t>(v >> shift));
        }
    };
    // The chunk length counts the data alone: two 4-byte sizes and the 5 bytes after them.
    be32(13);
    png.insert(png.end(), {'I', 'H', 'D', 'R'});
    be32(width);
    be32(height);
    png.insert(png.end(), {8, 6, 0, 0, 0}); // 8-bit RGBA, no interlace
    // The checksum covers the chunk type and data but not the length, so the 8 signature bytes and
    // 4 length bytes are skipped. The copy is taken before be32 appends the checksum, giving 17
    // bytes here and 33 in the finished header.
    std::vector<uint8_t> chunk(png.begin() + 12, png.end());
    be32(ZipBytes::Crc32(chunk));
    return png;
}

} // namespace contenttest
