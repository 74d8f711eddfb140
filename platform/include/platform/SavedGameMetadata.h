#pragma once
// A snapshot of one saved game as the service handed it out: its name, description and modification time,
// and whether it is still open. An open snapshot can be read and committed to once; a commit closes it and
// answers a new, closed snapshot. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/DateTime.h"

namespace platform {

class SavedGameMetadata {
public:
    const std::string& Filename() const { return m_filename; }
    // "" for a file that was never committed.
    const std::string& Description() const { return m_description; }
    // UTC; the default DateTime for a file that was never committed.
    engine::DateTime LastModifiedTimestamp() const { return m_lastModified; }
    bool IsOpen() const { return m_open; }
    // The service's version counter of the file: 0 before the first commit.
    int64_t Revision() const { return m_revision; }

private:
    friend class FolderSavedGameClient;

    std::string m_filename;
    std::string m_description;
    engine::DateTime m_lastModified;
    int64_t m_revision = 0;
    bool m_open = false;
    std::vector<uint8_t> m_data; // the file's bytes when the snapshot was opened
};

} // namespace platform
