/*
 * Opens a zip archive held in memory, checks its directory and its JSON index up front, and then
 * serves whole entries and asset descriptions by name. OpenFile loads a file and compares it with
 * its manifest if there is one, then hands the bytes to Open, which runs ScanEntries and then
 * ReadIndex; that order matters because the index is found through the entry table that the scan
 * builds. The index pass fills the asset table, reading atlas descriptions and picture headers but
 * not decoding pixels. A failure at any of these steps yields a null pointer and a message, so
 * callers never receive a half-read archive. Later reads share one libzip handle and take turns on
 * a mutex.
 */
#include "BundleArchive.h"

#include <chrono>
#include <cmath>
#include <limits>
#include <unordered_set>
#include <zip.h>

#include <nlohmann/json.hpp>

#include "EntryName.h"
#include "PngHeader.h"
#include "engine/base/Format.h"
#include "engine/content/ContentFile.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Manifest.h"

namespace engine {

namespace {

constexpr std::string_view kBundleFormat = "qm-bundle";
constexpr std::string_view kAtlasFormat = "qm-atlas";
constexpr int kAtlasVersion = 1;
constexpr uint64_t kBytesPerPixel = 4; // pictures decode to RGBA8

// Uses the steady clock, so a change of the system time during a load cannot make a duration
// negative.
double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::string Quoted(std::string_view text) {
    return EntryName::Quote(text);
}

// Needs exactly `count` numbers and room for that many consecutive floats at `out`. Elements are
// written as they are checked, so a failure at the second one leaves the first already stored;
// callers drop the whole asset in that case.
bool ReadFiniteFloats(const Json& j, float* out, size_t count) {
    if (!j.is_array() || j.size() != count) {
        return false;
    }
    for (size_t i = 0; i < count; ++i) {
        if (!j[i].is_number()) {
            return false;
        }
        double v = j[i].get<double>();
        // The range is tested while the value is still a double: 1e39 is finite there but does not
        // fit a float, and converting it would be undefined.
        if (!std::isfinite(v) || std::abs(v) > std::numeric_limits<float>::max()) {
            return false;
        }
        out[i] = static_cast<float>(v);
    }
    return true;
}

// A whole number in [lo, hi] under `key`, or false.
bool ReadInt(const Json& obj, const char* key, int64_t lo, int64_t hi, int64_t& out) {
    auto it = obj.find(key);
    // A number written as 3.0 is parsed as floating point and is refused here, even though its
    // value is whole.
    if (it == obj.end() || !it->is_number_integer()) {
        return false;
    }
    // The parser keeps non-negative integers as unsigned. Comparing before the cast stops
    // 18446744073709551615 from turning into -1 and being judged as that. The cast of `hi` relies
    // on it not being negative, which holds for the callers here.
    if (it->is_number_unsigned()) {
        uint64_t u = it->get<uint64_t>();
        if (u > static_cast<uint64_t>(hi)) {
            return false;
        }
        out = static_cast<int64_t>(u);
    } else {
        out = it->get<int64_t>();
    }
    return out >= lo && out <= hi;
}

// The key is optional: when it is absent the function succeeds and leaves `out` at the value it
// came in with. False means the key is present but unusable.
bool ReadPixelsPerUnit(const Json& obj, float& out) {
    auto it = obj.find("pixelsPerUnit");
    if (it == obj.end()) {
        return true;
    }
    if (!it->is_number()) {
        return false;
    }
    double v = it->get<double>();
    if (!std::isfinite(v) || v <= 0 || v > std::numeric_limits<float>::max()) {
        return false;
    }
    out = static_cast<float>(v);
    return true;
}

// The match is exact and case-sensitive. An unknown kind gives nullopt, which ReadIndex turns into
// an error for the whole bundle instead of skipping the asset.
std::optional<BundleAssetKind> ParseKind(const std::string& text) {
    if (text == "template") {
        return BundleAssetKind::Template;
    }
    if (text == "atlas") {
        return BundleAssetKind::Atlas;
    }
    if (text == "image") {
        return BundleAssetKind::Image;
    }
    return std::nullopt;
}

} // namespace

BundleArchive::BundleArchive(std::string displayName) : m_displayName(std::move(displayName)) {}

// The handle is released in the destructor body, before the members go, because libzip still
// refers to the buffer in m_bytes. Discarding closes the archive without trying to write anything;
// m_zip is null when opening failed early.
BundleArchive::~BundleArchive() {
    if (m_zip) {
        zip_discard(m_zip);
    }
}

std::string BundleArchive::Prefix() const {
    return "bundle '" + m_displayName + "': ";
}

std::shared_ptr<BundleArchive> BundleArchive::OpenFile(const std::string& path, std::string* error,
                                                       Stats* stats) {
    // Builds the same prefix as Prefix() by hand, since no archive object exists yet. `error` may
    // be null, in which case only the null result reports the failure.
    auto fail = [&](std::string why) -> std::shared_ptr<BundleArchive> {
        if (error) {
            *error = "bundle '" + path + "': " + std::move(why);
        }
        return nullptr;
    };
    auto start = std::chrono::steady_clock::now();
    std::optional<uint64_t> size = FileSystem::FileSize(path);
    if (!size || !FileSystem::FileExists(path)) {
        return fail("no such file");
    }
    // Tested before the read so that an oversized file is not loaded into memory just to be
    // refused.
    if (*size > Bundle::kMaxArchiveBytes) {
        return fail(
            Format("the file is {0} bytes, over the {1}-byte limit", *size, Bundle::kMaxArchiveBytes));
    }
    std::optional<std::vector<uint8_t>> bytes = FileSystem::ReadAllBytes(path);
    if (!bytes) {
        return fail("the file cannot be read");
    }
    if (bytes->size() > Bundle::kMaxArchiveBytes) { // it grew since the size was taken
        return fail(Format("the file is over the {0}-byte limit", Bundle::kMaxArchiveBytes));
    }
    if (stats) {
        stats->read = SecondsSince(start);
    }

    // The comparison runs only when a manifest lies beside the file; without one, loading goes
    // straight on and stats->verify is left untouched.
    const std::string manifestPath = ContentFile::ManifestPath(path);
    if (FileSystem::FileExists(manifestPath)) {
        start = std::chrono::steady_clock::now();
        std::optional<std::string> text = FileSystem::ReadAllText(manifestPath);
        std::optional<Manifest> manifest = text ? Manifest::Parse(*text) : std::nullopt;
        std::string mismatch;
        if (!manifest) {
            // An unreadable or unparsable manifest counts as a mismatch too, so it leads to the
            // same deletion as wrong content does.
            mismatch = "its manifest is unreadable";
        } else if (manifest->contentSize != bytes->size()) {
            // The size comparison comes first because it costs nothing; the hash over all the
            // bytes is computed only when the sizes agree.
            mismatch =
                Format("it is {0} bytes but its manifest says {1}", bytes->size(), manifest->contentSize);
        } else if (Manifest::Sha256Hex(*bytes) != manifest->sha256) {
            mismatch = "its SHA-256 differs from its manifest's";
        }
        if (stats) {
            stats->verify = SecondsSince(start);
        }
        if (!mismatch.empty()) {
            // The copy is damaged or incomplete: removing it lets the next download start clean.
            const bool deleted = ContentFile::Delete(path);
            return fail(mismatch + (deleted ? "; the file and its manifest were deleted"
                                            : "; deleting the file and its manifest failed"));
        }
    }
    // The path becomes the display name, so errors from Open carry the same prefix as those raised
    // above.
    return Open(std::move(*bytes), path, error, stats);
}

// Takes ownership of the bytes and keeps them for the archive's lifetime. On any failure the local
// shared_ptr is the sole owner, so returning null destroys the partly built archive along with its
// zip handle.
std::shared_ptr<BundleArchive> BundleArchive::Open(std::vector<uint8_t> bytes, const std::string& displayName,
                                                   std::string* error, Stats* stats) {
    auto start = std::chrono::steady_clock::now();
    std::shared_ptr<BundleArchive> archive(new BundleArchive(displayName));
    auto fail = [&](std::string why) -> std::shared_ptr<BundleArchive> {
        if (error) {
            *error = archive->Prefix() + std::move(why);
        }
        return nullptr;
    };
    if (bytes.size() > Bundle::kMaxArchiveBytes) {
        return fail(Format("the archive is {0} bytes, over the {1}-byte limit", bytes.size(),
                           Bundle::kMaxArchiveBytes));
    }
    if (bytes.empty()) {
        return fail("an empty file is not a zip archive");
    }
    // The move must come before the source is created, since libzip is given a pointer into this
    // buffer. From here on m_bytes must not be resized or reassigned.
    archive->m_bytes = std::move(bytes);

    zip_error_t zerr;
    zip_error_init(&zerr);
    // The 0 tells libzip not to free the buffer, which stays owned by m_bytes.
    zip_source_t* source =
        zip_source_buffer_create(archive->m_bytes.data(), archive->m_bytes.size(), 0, &zerr);
    if (source) {
        // A successful open takes over the source, so it is freed below only when the open fails.
        // ZIP_CHECKCONS asks for extra consistency checks on the archive's structure, and
        // ZIP_RDONLY rules out changes.
        archive->m_zip = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &zerr);
        if (!archive->m_zip) {
            zip_source_free(source);
        }
    }
    if (!archive->m_zip) {
        // libzip refuses repeated names itself while it reads the directory.
        std::string why = zip_error_code_zip(&zerr) == ZIP_ER_EXISTS
                              ? std::string("duplicate entry names in the zip directory")
                              : std::string("not a readable zip archive (") + zip_error_strerror(&zerr) + ")";
        // The message is already copied into `why`; the text from zip_error_strerror belongs to
        // zerr and is gone after this call.
        zip_error_fini(&zerr);
        return fail(why);
    }
    zip_error_fini(&zerr);

    std::string why;
    // Both steps run without the mutex, as no other thread can know the archive before it is
    // returned.
    if (!archive->ScanEntries(&why) || !archive->ReadIndex(&why)) {
        return fail(why);
    }
    if (stats) {
        stats->index = SecondsSince(start);
    }
    return archive;
}

// Fills m_entries and m_entryByName, and stops at the first entry that breaks a rule. What it
// settles here (accepted name, known sizes, supported method, no encryption) is relied on by the
// later reads, which do not test it again. `error` must not be null, as in the other private
// readers.
bool BundleArchive::ScanEntries(std::string* error) {
    const zip_int64_t count = zip_get_num_entries(m_zip, 0);
    if (count < 0) {
        *error = "the zip directory cannot be read";
        return false;
    }
    if (static_cast<uint64_t>(count) > Bundle::kMaxEntries) {
        *error = Format("it holds {0} entries, more than the {1} allowed", count, Bundle::kMaxEntries);
        return false;
    }
    uint64_t total = 0;
    m_entries.reserve(static_cast<size_t>(count));
    for (zip_int64_t i = 0; i < count; ++i) {
        const zip_uint64_t index = static_cast<zip_uint64_t>(i);
        // Raw mode returns the name bytes as stored, without libzip converting them to UTF-8, so
        // the lookups compare exactly what the directory holds.
        const char* raw = zip_get_name(m_zip, index, ZIP_FL_ENC_RAW);
        if (!raw) {
            *error = Format("entry {0} has no readable name", i);
            return false;
        }
        std::string name(raw);
        if (std::string problem = EntryName::Problem(name); !problem.empty()) {
            *error = "entry name " + Quoted(name) + " refused: " + problem;
            return false;
        }
        if (m_entryByName.count(name)) {
            *error = "duplicate entry name " + Quoted(name);
            return false;
        }
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(m_zip, index, 0, &st) != 0) {
            *error = "entry " + Quoted(name) + " cannot be read (" + zip_strerror(m_zip) + ")";
            return false;
        }
        constexpr zip_uint64_t kNeeded =
            ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_ENCRYPTION_METHOD;
        // libzip flags each field it could fill in. Without this test, a missing size would pass
        // the checks below with its initial value.
        if ((st.valid & kNeeded) != kNeeded) {
            *error = "entry " + Quoted(name) + " lacks its sizes or method";
            return false;
        }
        if (st.encryption_method != ZIP_EM_NONE) {
            *error = "entry " + Quoted(name) + " is encrypted";
            return false;
        }
        if (st.comp_method != ZIP_CM_STORE && st.comp_method != ZIP_CM_DEFLATE) {
            *error = Format("entry {0} uses compression method {1} (only store and deflate are read)",
                            Quoted(name), st.comp_method);
            return false;
        }
        // This bound also limits the buffer that ReadEntryLocked allocates from the declared size,
        // before a single byte has been inflated.
        if (st.size > Bundle::kMaxEntryBytes) {
            *error = Format("entry {0} declares {1} bytes, over the {2}-byte limit of an entry", Quoted(name),
                            st.size, Bundle::kMaxEntryBytes);
            return false;
        }
        total += st.size;
        // Checked after every addition, so the loop stops at the first entry that crosses the
        // limit rather than after summing them all.
        if (total > Bundle::kMaxTotalUncompressedBytes) {
            *error = Format("its entries declare more than {0} bytes in total (a zip bomb?)",
                            Bundle::kMaxTotalUncompressedBytes);
            return false;
        }
        // The store method copies bytes unchanged, so both sizes must match: 100 stored bytes that
        // declare 120 are refused here, without opening the entry.
        if (st.comp_method == ZIP_CM_STORE && st.comp_size != st.size) {
            *error = "stored entry " + Quoted(name) + " has a length other than its declared size";
            return false;
        }
        // The map stores the position the entry is about to take, so this must precede the
        // push_back, which also moves `name` away.
        m_entryByName.emplace(name, m_entries.size());
        m_entries.push_back(Entry{std::move(name), index, st.size, st.comp_size, st.comp_method});
    }
    return true;
}

// The pointer leads into m_entries, which no longer changes once ScanEntries is done, so it stays
// valid as long as the archive does.
const BundleArchive::Entry* BundleArchive::FindEntry(std::string_view name) const {
    auto it = m_entryByName.find(std::string(name));
    return it == m_entryByName.end() ? nullptr : &m_entries[it->second];
}

// Returns the complete entry or false. After a failure `out` may hold partial or zero-filled data
// and must not be used. `error` is optional here, so the inner reader gets a local string, and the
// bundle prefix is added only at this level.
bool BundleArchive::ReadEntry(std::string_view entryName, std::vector<uint8_t>& out,
                              std::string* error) const {
    const Entry* entry = FindEntry(entryName);
    if (!entry) {
        if (error) {
            *error = Prefix() + "no entry " + Quoted(entryName);
        }
        return false;
    }
    // A libzip handle must not be used by several threads at once. The lookup above needs no lock
    // because it only reads tables that are fixed after opening.
    std::lock_guard lock(m_mutex);
    std::string why;
    if (!ReadEntryLocked(*entry, entry->size, out, true, &why)) {
        if (error) {
            *error = Prefix() + why;
        }
        return false;
    }
    return true;
}

// With `whole` set, `limit` is ignored and the entry must have exactly its declared length.
// Otherwise at most `limit` bytes are read, and a shorter result is still a success. The caller
// holds m_mutex, or is still opening the archive, where nobody else can reach the handle.
bool BundleArchive::ReadEntryLocked(const Entry& entry, uint64_t limit, std::vector<uint8_t>& out, bool whole,
                                    std::string* error) const {
    zip_file_t* file = zip_fopen_index(m_zip, entry.index, 0);
    if (!file) {
        *error = "entry " + Quoted(entry.name) + " cannot be opened (" + zip_strerror(m_zip) + ")";
        return false;
    }
    // The error text is taken before zip_fclose, because closing releases the object that holds
    // it.
    auto damaged = [&](zip_file_t* f) {
        *error = "entry " + Quoted(entry.name) + " is damaged (" + zip_file_strerror(f) + ")";
        zip_fclose(f);
        return false;
    };
    const uint64_t want = whole ? entry.size : std::min(limit, entry.size);
    out.resize(static_cast<size_t>(want));
    uint64_t got = 0;
    while (got < want) {
        // A call may deliver fewer bytes than asked for, so the loop goes on from `got` until
        // `want` is reached, the data ends (0) or an error occurs (negative).
        zip_int64_t n = zip_fread(file, out.data() + got, want - got);
        if (n < 0) {
            return damaged(file);
        }
        if (n == 0) {
            break;
        }
        got += static_cast<uint64_t>(n);
    }
    // A partial read stops before the end of the data, so the checksum is not verified on this
    // path. For a 20-byte entry and a limit of 64, `want` is 20 and `out` ends with at most 20
    // bytes.
    if (!whole) {
        out.resize(static_cast<size_t>(got));
        zip_fclose(file);
        return true;
    }
    if (got < want) {
        *error = Format("entry {0} is shorter than its declared {1} bytes", Quoted(entry.name), entry.size);
        zip_fclose(file);
        return false;
    }
    // One byte more must not exist: an entry that inflates past its declared size is a zip bomb. Reading to
    // the end also makes libzip check the CRC.
    uint8_t extra = 0;
    zip_int64_t n = zip_fread(file, &extra, 1);
    if (n > 0) {
        *error = Format("entry {0} inflates past its declared {1} bytes (a zip bomb?)", Quoted(entry.name),
                        entry.size);
        zip_fclose(file);
        return false;
    }
    if (n < 0) {
        return damaged(file);
    }
    zip_fclose(file);
    return true;
}

// Reads just the first PngHeader::kBytes of the picture, so its size is known without inflating
// the rest. An entry shorter than that reaches PngHeader::Read as a short buffer.
bool BundleArchive::ReadPngSize(const std::string& entryName, int& width, int& height, std::string* error) {
    const Entry* entry = FindEntry(entryName);
    if (!entry) {
        *error = "picture entry " + Quoted(entryName) + " is not in the archive";
        return false;
    }
    std::vector<uint8_t> head;
    if (!ReadEntryLocked(*entry, PngHeader::kBytes, head, false, error)) {
        return false;
    }
    std::string why;
    std::optional<PngHeader> header = PngHeader::Read(head, &why);
    if (!header) {
        *error = "picture " + Quoted(entryName) + ": " + why;
        return false;
    }
    if (header->width > Bundle::kMaxImageSide || header->height > Bundle::kMaxImageSide) {
        *error = Format("picture {0} is {1}x{2} pixels, over the {3}-pixel limit of a side",
                        Quoted(entryName), header->width, header->height, Bundle::kMaxImageSide);
        return false;
    }
    width = header->width;
    height = header->height;
    return true;
}

// Any bad asset fails the whole bundle. Assets accepted before the failure stay in m_assets, but
// Open then discards the archive.
bool BundleArchive::ReadIndex(std::string* error) {
    const Entry* entry = FindEntry(Bundle::kIndexEntry);
    if (!entry) {
        *error = "it has no index entry bundle.json";
        return false;
    }
    std::vector<uint8_t> bytes;
    if (!ReadEntryLocked(*entry, entry->size, bytes, true, error)) {
        return false;
    }
    // With exceptions switched off, a syntax error gives a discarded value instead of throwing; it
    // has to be tested before any lookup.
    Json doc = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        *error = "bundle.json is not a JSON object";
        return false;
    }
    if (auto it = doc.find("format"); it == doc.end() || !it->is_string() || *it != kBundleFormat) {
        *error = "bundle.json: format must be \"qm-bundle\"";
        return false;
    }
    int64_t version = 0;
    // Malformed versions and versions that are too new are told apart, so the second case can name
    // both numbers in its message.
    if (!ReadInt(doc, "version", 1, INT32_MAX, version)) {
        *error = "bundle.json: version must be a whole number from 1";
        return false;
    }
    if (version > Bundle::kFormatVersion) {
        *error = Format("bundle.json: version {0} is newer than this reader's {1}", version,
                        Bundle::kFormatVersion);
        return false;
    }
    // The name is optional, and one that is not a string is ignored rather than treated as an
    // error.
    if (auto it = doc.find("name"); it != doc.end() && it->is_string()) {
        m_indexName = it->get<std::string>();
    }
    auto assets = doc.find("assets");
    if (assets == doc.end() || !assets->is_array()) {
        *error = "bundle.json: assets must be an array";
        return false;
    }
    if (assets->size() > Bundle::kMaxEntries) {
        *error = Format("bundle.json lists more than {0} assets", Bundle::kMaxEntries);
        return false;
    }
    std::unordered_map<std::string, std::pair<int, int>> pictureSizes; // entry -> size, each read once
    uint64_t decodedBytes = 0;
    // Looks a picture up once and remembers it, so an atlas and an image sharing an entry count
    // once towards the decoded total. A 1024x1024 picture adds 1024 * 1024 * 4 = 4194304 bytes.
    // The total covers all distinct pictures of the bundle, and its failure is reported by
    // whichever asset crosses the limit.
    auto pictureSize = [&](const std::string& entryName, int& w, int& h) {
        if (auto it = pictureSizes.find(entryName); it != pictureSizes.end()) {
            w = it->second.first;
            h = it->second.second;
            return true;
        }
        if (!ReadPngSize(entryName, w, h, error)) {
            return false;
        }
        pictureSizes.emplace(entryName, std::make_pair(w, h));
        decodedBytes += static_cast<uint64_t>(w) * static_cast<uint64_t>(h) * kBytesPerPixel;
        if (decodedBytes > Bundle::kMaxDecodedPixelBytes) {
            *error =
                Format("its pictures would decode to more than {0} bytes", Bundle::kMaxDecodedPixelBytes);
            return false;
        }
        return true;
    };

    for (size_t i = 0; i < assets->size(); ++i) {
        const Json& a = (*assets)[i];
        const std::string where = Format("bundle.json: assets[{0}]", i);
        if (!a.is_object()) {
            *error = where + " must be an object";
            return false;
        }
        BundleIndexedAsset asset;
        auto name = a.find("name");
        if (name == a.end() || !name->is_string() || name->get_ref<const std::string&>().empty() ||
            name->get_ref<const std::string&>().size() > Bundle::kMaxEntryNameLength ||
            name->get_ref<const std::string&>().find('#') != std::string::npos) {
            *error = Format("{0}: name must be 1 to {1} characters without '#'", where,
                            Bundle::kMaxEntryNameLength);
            return false;
        }
        asset.info.name = name->get<std::string>();
        if (m_assetByName.count(asset.info.name)) {
            *error = "bundle.json: duplicate asset name " + Quoted(asset.info.name);
            return false;
        }
        const std::string what = "asset " + Quoted(asset.info.name);
        auto kind = a.find("kind");
        std::optional<BundleAssetKind> parsedKind =
            kind != a.end() && kind->is_string() ? ParseKind(kind->get<std::string>()) : std::nullopt;
        if (!parsedKind) {
            *error = what + ": kind must be \"template\", \"atlas\" or \"image\"";
            return false;
        }
        asset.info.kind = *parsedKind;
        auto entryName = a.find("entry");
        // This guarantees that the entry exists, which ReadAtlas relies on when it dereferences
        // its lookup unchecked.
        if (entryName == a.end() || !entryName->is_string() || !FindEntry(entryName->get<std::string>())) {
            *error = what + ": its entry is not in the archive";
            return false;
        }
        asset.info.entry = entryName->get<std::string>();
        if (asset.info.entry == Bundle::kIndexEntry) {
            *error = what + ": the index is not an asset";
            return false;
        }

        // A template falls through both branches: its entry must exist, but its content is not
        // read here.
        if (asset.info.kind == BundleAssetKind::Image) {
            if (!ReadPixelsPerUnit(a, asset.pixelsPerUnit)) {
                *error = what + ": pixelsPerUnit must be a positive number";
                return false;
            }
            // The two floats are written through the address of x, so y must directly follow it.
            // Without a pivot key the default of the asset stays.
            if (auto pivot = a.find("pivot");
                pivot != a.end() && !ReadFiniteFloats(*pivot, &asset.pivot.x, 2)) {
                *error = what + ": pivot must be [x, y]";
                return false;
            }
            asset.imageEntry = asset.info.entry;
            if (!pictureSize(asset.imageEntry, asset.imageWidth, asset.imageHeight)) {
                return false;
            }
        } else if (asset.info.kind == BundleAssetKind::Atlas) {
            if (!ReadAtlas(asset, error)) {
                return false;
            }
            int w = 0, h = 0;
            if (!pictureSize(asset.imageEntry, w, h)) {
                return false;
            }
            // Regions are given in pixels of the declared size, so it must equal the size in the
            // picture's header before they can be checked against it.
            if (w != asset.imageWidth || h != asset.imageHeight) {
                *error = Format("atlas {0}: its size {1}x{2} differs from its picture {3} ({4}x{5})",
                                Quoted(asset.info.name), asset.imageWidth, asset.imageHeight,
                                Quoted(asset.imageEntry), w, h);
                return false;
            }
            for (const BundleAtlasRegion& r : asset.regions) {
                // The sums are made in 64 bits so they cannot overflow an int. In a picture 1024
                // wide, x = 1000 with w = 24 ends exactly at the edge and passes, while w = 25 is
                // refused.
                if (int64_t{r.x} + r.w > w || int64_t{r.y} + r.h > h) {
                    *error =
                        Format("atlas {0}: region {1} ({2}, {3}, {4}x{5}) lies outside its {6}x{7} picture",
                               Quoted(asset.info.name), Quoted(r.name), r.x, r.y, r.w, r.h, w, h);
                    return false;
                }
            }
        }
        // Reached only after every check has passed. As with entries, the index is taken before
        // the push_back that fills that position.
        m_assetByName.emplace(asset.info.name, m_assets.size());
        m_assets.push_back(std::move(asset));
    }
    return true;
}

// Reads the atlas description into `asset`, whose name and entry must already be set. It sets
// imageEntry, the declared size and the regions, but does not open the picture; ReadIndex compares
// the size and the region bounds afterwards.
bool BundleArchive::ReadAtlas(BundleIndexedAsset& asset, std::string* error) {
    const std::string what = "atlas " + Quoted(asset.info.name);
    const Entry* entry = FindEntry(asset.info.entry);
    std::vector<uint8_t> bytes;
    if (!ReadEntryLocked(*entry, entry->size, bytes, true, error)) {
        return false;
    }
    Json doc = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        *error = what + ": its description is not a JSON object";
        return false;
    }
    // Unlike in bundle.json, format and version may be left out here; they are checked only when
    // present.
    if (auto it = doc.find("format"); it != doc.end() && (!it->is_string() || *it != kAtlasFormat)) {
        *error = what + ": format must be \"qm-atlas\"";
        return false;
    }
    if (doc.contains("version")) {
        int64_t version = 0;
        if (!ReadInt(doc, "version", 1, INT32_MAX, version) || version > kAtlasVersion) {
            *error = Format("{0}: version must be from 1 to {1}", what, kAtlasVersion);
            return false;
        }
    }
    auto image = doc.find("image");
    if (image == doc.end() || !image->is_string() || !FindEntry(image->get<std::string>())) {
        *error = what + ": its image is not in the archive";
        return false;
    }
    asset.imageEntry = image->get<std::string>();
    auto size = doc.find("size");
    // An unsigned value too large for int64_t turns negative in the conversion and is caught by
    // the test against 0, so the casts to int below get values from 1 to kMaxImageSide.
    if (size == doc.end() || !size->is_array() || size->size() != 2 || !(*size)[0].is_number_integer() ||
        !(*size)[1].is_number_integer() || (*size)[0].get<int64_t>() <= 0 || (*size)[1].get<int64_t>() <= 0 ||
        (*size)[0].get<int64_t>() > Bundle::kMaxImageSide ||
        (*size)[1].get<int64_t>() > Bundle::kMaxImageSide) {
        *error =
            Format("{0}: size must be [width, height] in pixels, 1 to {1} each", what, Bundle::kMaxImageSide);
        return false;
    }
    asset.imageWidth = static_cast<int>((*size)[0].get<int64_t>());
    asset.imageHeight = static_cast<int>((*size)[1].get<int64_t>());
    if (!ReadPixelsPerUnit(doc, asset.pixelsPerUnit)) {
        *error = what + ": pixelsPerUnit must be a positive number";
        return false;
    }
    auto regions = doc.find("regions");
    // An atlas without regions is valid and keeps an empty list.
    if (regions == doc.end()) {
        return true;
    }
    if (!regions->is_object()) {
        *error = what + ": regions must be an object";
        return false;
    }
    if (regions->size() > Bundle::kMaxEntries) {
        *error = Format("{0}: more than {1} regions", what, Bundle::kMaxEntries);
        return false;
    }
    asset.regions.reserve(regions->size());
    for (auto it = regions->begin(); it != regions->end(); ++it) {
        const Json& r = it.value();
        BundleAtlasRegion region;
        region.name = it.key();
        const std::string where = what + ": region " + Quoted(region.name);
        int64_t x = 0, y = 0, w = 0, h = 0;
        // These ranges bound each number by the general side limit, not by this picture: x = 500
        // in a picture 256 wide passes here and is refused later in ReadIndex.
        if (!r.is_object() || !ReadInt(r, "x", 0, Bundle::kMaxImageSide, x) ||
            !ReadInt(r, "y", 0, Bundle::kMaxImageSide, y) || !ReadInt(r, "w", 1, Bundle::kMaxImageSide, w) ||
            !ReadInt(r, "h", 1, Bundle::kMaxImageSide, h)) {
            *error = where + " needs whole-number x, y (from 0) and w, h (from 1) within the picture";
            return false;
        }
        region.x = static_cast<int>(x);
        region.y = static_cast<int>(y);
        region.w = static_cast<int>(w);
        region.h = static_cast<int>(h);
        if (auto pivot = r.find("pivot"); pivot != r.end() && !ReadFiniteFloats(*pivot, &region.pivot.x, 2)) {
            *error = where + ": pivot must be [x, y]";
            return false;
        }
        if (auto border = r.find("border"); border != r.end()) {
            // The four floats land in x, y, z and w in the order left, bottom, right, top, so
            // those members must be adjacent. The sign tests run only after a successful read.
            if (!ReadFiniteFloats(*border, &region.border.x, 4) || region.border.x < 0 ||
                region.border.y < 0 || region.border.z < 0 || region.border.w < 0) {
                *error = where + ": border must be [left, bottom, right, top] from 0";
                return false;
            }
        }
        asset.regions.push_back(std::move(region));
    }
    return true;
}

// Null means there is no such asset. The match is exact, and the pointer belongs to the archive,
// so it must not outlive it.
const BundleIndexedAsset* BundleArchive::Find(std::string_view assetName) const {
    auto it = m_assetByName.find(std::string(assetName));
    return it == m_assetByName.end() ? nullptr : &m_assets[it->second];
}

// False covers both an unknown name and an asset of another kind.
bool BundleArchive::HasAtlas(std::string_view assetName) const {
    const BundleIndexedAsset* a = Find(assetName);
    return a && a->info.kind == BundleAssetKind::Atlas;
}

} // namespace engine
