#pragma once
// Files a test writes: a temporary folder of its own, and pictures kept to look at.
#include <string>

namespace testsupport {

// A temporary folder removed at the end of the test.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& Path() const { return m_path; }
    std::string File(const std::string& relative) const { return m_path + "/" + relative; }
    // Writes <relative> under the folder, creating the folders on the way.
    void Write(const std::string& relative, const std::string& content) const;

private:
    std::string m_path;
};

// Where a test keeps a picture to look at: <name> in the folder QM_TEST_IMAGE_DIR names, or empty when it
// is not set.
std::string KeptPicturePath(const std::string& name);

} // namespace testsupport
