/*
 * Creates a uniquely named folder for a test, fills it with files and deletes it with the object.
 */
#include "TestFiles.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace testsupport {

TempDir::TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "qmtest-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs a writable, NUL-terminated copy.
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    char* made = mkdtemp(buf.data());
    m_path = made ? made : tmpl;
}

TempDir::~TempDir() {
    // With an error code, remove_all reports file errors without throwing, which a destructor must
    // not do.
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

void TempDir::Write(const std::string& relative, const std::string& content) const {
    std::filesystem::path p = std::filesystem::path(m_path) / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out << content;
}

std::string KeptPicturePath(const std::string& name) {
    const char* dir = std::getenv("QM_TEST_IMAGE_DIR");
    return dir ? (std::filesystem::path(dir) / name).string() : std::string();
}

} // namespace testsupport
