/*
 * Collects named blocks of bytes and packs them into a zip archive in memory with libzip. Add
 * checks the name and stores the entry; Finish builds the archive from the stored entries in the
 * order they were added and leaves them unchanged, so it can be called again. Each entry gets the
 * same fixed time and file mode, so the time of the run does not enter the result.
 */
#include "levelgen/ZipWriter.h"

#include <stdexcept>
#include <zip.h>

namespace levelgen {

namespace {
// The packed fields are years since 1980, month and day, which gives 33 here.
constexpr zip_uint16_t kDosDate = (0 << 9) | (1 << 5) | 1; // 1980-01-01: the earliest date a zip can hold
constexpr zip_uint16_t kDosTime = 0;
// Octal for a regular file that its owner may write and others may only read.
constexpr zip_uint32_t kUnixFileMode = 0100644u;
constexpr zip_uint32_t kDeflateLevel = 9;

[[noreturn]] void Fail(const std::string& what, zip_error_t* error) {
    std::string message = what + ": " + zip_error_strerror(error);
    // Must follow the line above, since the error owns the text that zip_error_strerror returned.
    zip_error_fini(error);
    throw std::runtime_error(message);
}
} // namespace

void ZipWriter::Add(std::string name, std::vector<uint8_t> bytes, Method method) {
    // Readers refuse anything else, so a bad name is caught here rather than on a device.
    bool ok = !name.empty() && name.size() <= kMaxNameLength && name != "." && name != "..";
    // A slash is not in the set, so an entry cannot lie in a folder.
    for (char ch : name) {
        ok = ok && ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
                    ch == '_' || ch == '-' || ch == '.');
    }
    if (!ok) {
        throw std::runtime_error("zip entry name not allowed: " + name);
    }
    m_entries.push_back(Entry{std::move(name), std::move(bytes), method});
}

std::vector<uint8_t> ZipWriter::Finish() const {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!buffer) {
        Fail("zip buffer", &error);
    }
    zip_source_keep(buffer); // the archive frees its source on close; we still read the bytes afterwards
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    if (!archive) {
        zip_source_free(buffer);
        Fail("zip open", &error);
    }
    for (const Entry& e : m_entries) {
        // The 0 leaves the bytes with the entry, and libzip reads them only at zip_close, so the
        // entries must not change before then.
        zip_source_t* data = zip_source_buffer(archive, e.bytes.data(), e.bytes.size(), 0);
        // Without the overwrite flag libzip refuses a name it already has, so a duplicate, which
        // Add lets through, ends in the exception below.
        zip_int64_t index = data ? zip_file_add(archive, e.name.c_str(), data, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            if (data) {
                // The archive takes over the source only when the add succeeds; after a failure it
                // is still ours to free.
                zip_source_free(data);
            }
            // Copied first, because zip_discard destroys the archive that owns the error text.
            std::string message = "zip add " + e.name + ": " + zip_strerror(archive);
            zip_discard(archive);
            zip_source_free(buffer);
            throw std::runtime_error(message);
        }
        auto idx = static_cast<zip_uint64_t>(index);
        zip_set_file_compression(archive, idx, e.method == Method::Store ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                                 e.method == Method::Store ? 0 : kDeflateLevel);
        zip_file_set_dostime(archive, idx, kDosTime, kDosDate, 0);
        // The Unix mode belongs in the upper 16 bits of the attributes.
        zip_file_set_external_attributes(archive, idx, 0, ZIP_OPSYS_UNIX, kUnixFileMode << 16);
    }
    // Compression and writing happen here. A failed close leaves the archive open, so it must be
    // discarded.
    if (zip_close(archive) != 0) {
        std::string message = std::string("zip close: ") + zip_strerror(archive);
        zip_discard(archive);
        zip_source_free(buffer);
        throw std::runtime_error(message);
    }
    std::vector<uint8_t> out;
    if (zip_source_open(buffer) == 0) {
        zip_source_seek(buffer, 0, SEEK_END);
        zip_int64_t size = zip_source_tell(buffer);
        zip_source_seek(buffer, 0, SEEK_SET);
        if (size > 0) {
            out.resize(static_cast<size_t>(size));
            zip_source_read(buffer, out.data(), static_cast<zip_uint64_t>(size));
        }
        zip_source_close(buffer);
    }
    zip_source_free(buffer);
    zip_error_fini(&error);
    // libzip writes no archive without entries, so calling Finish before any Add ends here, as
    // does a buffer that could not be opened.
    if (out.empty()) {
        throw std::runtime_error("zip: empty archive");
    }
    return out;
}

} // namespace levelgen
