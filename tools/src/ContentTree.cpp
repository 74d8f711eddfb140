/*
 * Puts generated content on disk below a root folder and refuses relative paths that could step
 * outside it. IsSafeRelativePath guards WriteFile and Clear. WriteWithManifest calls WriteFile
 * twice, for the data and then for a manifest computed from the same bytes. LinkNewBundles works
 * on a fixed name instead. Failures leave as std::runtime_error, so a caller that gets control
 * back knows the step finished.
 */
#include "levelgen/ContentTree.h"

#include <fstream>
#include <stdexcept>
#include <system_error>

#include "engine/io/Manifest.h"

namespace levelgen {

namespace fs = std::filesystem;

bool ContentTree::IsSafeRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.back() == '/') {
        return false;
    }
    size_t start = 0;
    // The loop leaves through the break at the last segment. For "a/bc" it checks "a" with end 1,
    // then "bc" with end npos.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        std::string_view part =
            path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
        for (char ch : part) {
            bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
                      ch == '_' || ch == '-' || ch == '.';
            if (!ok) {
                return false;
            }
        }
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    return true;
}

void ContentTree::WriteFile(const fs::path& root, std::string_view relative,
                            const std::vector<uint8_t>& bytes) {
    if (!IsSafeRelativePath(relative)) {
        throw std::runtime_error("unsafe content path: " + std::string(relative));
    }
    fs::path target = root / fs::path(std::string(relative));
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    if (ec) {
        throw std::runtime_error("cannot create " + target.parent_path().string() + ": " + ec.message());
    }
    fs::path temp = target;
    // The temporary file sits beside its target, so the rename stays within one folder and readers
    // never meet a half-written target.
    temp += ".tmp";
    {
        // The inner block closes the stream before the rename.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            throw std::runtime_error("cannot write " + temp.string());
        }
    }
    fs::rename(temp, target, ec);
    if (ec) {
        fs::remove(temp, ec);
        throw std::runtime_error("cannot replace " + target.string());
    }
}

void ContentTree::WriteWithManifest(const fs::path& root, std::string_view relative,
                                    const std::vector<uint8_t>& bytes) {
    WriteFile(root, relative, bytes);
    std::string manifest = engine::Manifest::Of(bytes).ToText();
    WriteFile(root, std::string(relative) + std::string(kManifestSuffix),
              std::vector<uint8_t>(manifest.begin(), manifest.end()));
}

// A missing folder is no error, and since an empty path is refused, the root itself cannot be
// cleared.
void ContentTree::Clear(const fs::path& root, std::string_view relative) {
    if (!IsSafeRelativePath(relative)) {
        throw std::runtime_error("unsafe content path: " + std::string(relative));
    }
    std::error_code ec;
    fs::remove_all(root / fs::path(std::string(relative)), ec);
    if (ec) {
        throw std::runtime_error("cannot clear " + (root / fs::path(std::string(relative))).string());
    }
}

void ContentTree::LinkNewBundles(const fs::path& serverRoot) {
    fs::path link = serverRoot / fs::path(std::string(kServerNewBundles));
    std::error_code ec;
    fs::remove_all(link, ec);
    fs::create_directories(link.parent_path(), ec);
    // The link target is relative and resolves against the link's own folder, so the tree can be
    // moved as a whole. If an old entry is still at that path, this call fails and the check below
    // reports it.
    fs::create_directory_symlink("bundles", link, ec);
    if (ec) {
        throw std::runtime_error("cannot link " + link.string() + ": " + ec.message());
    }
}

} // namespace levelgen
