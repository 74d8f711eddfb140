/*
 * Keeps each saved game as one JSON record in a folder that several devices or processes may
 * share. An open reads the record on the thread pool and hands out a snapshot with the stored
 * revision. A commit brings that revision back, and CommitLocked compares it with the file to see
 * whether someone else wrote in between. Commits hold a lock per game while they read, settle and
 * replace; opens take no lock. Results come back through the main thread, and a snapshot serves
 * for one commit, which closes it.
 */
#include "platform/FolderSavedGameClient.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "Base64.h"
#include "FileLock.h"
#include "engine/base/Clock.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/base/ThreadPool.h"
#include "engine/io/FileSystem.h"

namespace platform {

namespace {

// Version of the record inside a "<name>.savedgame" file.
constexpr int kRecordFormat = 1;
// The revision a snapshot of an unreadable file carries: no stored revision matches it.
constexpr int64_t kCorruptRevision = -1;
// The highest revision a saved game is read with; a commit after it starts the counter again at 1.
constexpr int64_t kMaxStoredRevision = INT64_MAX - 1;
// 31 December 9999, the last tick a date can hold: a modification time past it (or before year 1) is none.
constexpr int64_t kLastDateTicks = 3'155'378'975'999'999'999;
// A file larger than the base64 of the largest data plus room for its frame is refused unread.
constexpr uint64_t kMaxFileBytes = uint64_t{5} * 1024 * 1024;

// A saved game as it lies in the folder.
struct StoredGame {
    // Missing and Corrupt both open as an empty game. Unreadable means that the file exists but
    // its text could not be read; it fails opens and commits alike, so that a record which may
    // still be good is not overwritten.
    enum class State { Missing, Valid, Corrupt, Unreadable };
    State state = State::Missing;
    // Stored records carry 1 or more; 0 stands for no stored record.
    int64_t revision = 0;
    int64_t modifiedTicks = 0;
    std::string description;
    std::vector<uint8_t> data;
};

std::string GamePath(const std::string& folder, const std::string& filename) {
    return engine::FileSystem::Combine(folder, filename + FolderSavedGameClient::kFileExtension);
}

// The lock has a file of its own because the game file is replaced by a rename: a flock taken on
// the game file would stay with the replaced file and no longer keep out those who open the new
// one.
std::string LockPath(const std::string& folder, const std::string& filename) {
    return engine::FileSystem::Combine(folder, filename + FolderSavedGameClient::kLockExtension);
}

// Anything that is not exactly a record of this format, for this file, counts as corrupt.
StoredGame ParseRecord(const std::string& text, const std::string& filename) {
    StoredGame game;
    // Set first, so that each early return below reports a corrupt record.
    game.state = StoredGame::State::Corrupt;
    // With exceptions turned off, a syntax error gives a discarded value, which is not an object
    // and fails the next test.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) {
        return game;
    }
    const auto format = j.find("format");
    const auto name = j.find("name");
    const auto revision = j.find("revision");
    const auto modified = j.find("modified");
    const auto description = j.find("description");
    const auto data = j.find("data");
    // Presence and type are tested before each get, which would throw on another type. The name
    // must match too, so a record copied to another game's file is refused. An unsigned number
    // above INT64_MAX turns negative in the conversion and fails the lower bounds.
    if (format == j.end() || !format->is_number_integer() || format->get<int64_t>() != kRecordFormat ||
        name == j.end() || !name->is_string() || name->get<std::string>() != filename ||
        revision == j.end() || !revision->is_number_integer() || revision->get<int64_t>() < 1 ||
        revision->get<int64_t>() > kMaxStoredRevision || modified == j.end() ||
        !modified->is_number_integer() || modified->get<int64_t>() < 0 ||
        modified->get<int64_t>() > kLastDateTicks || description == j.end() || !description->is_string() ||
        data == j.end() || !data->is_string()) {
        return game;
    }
    auto bytes = detail::Base64Decode(data->get<std::string>());
    // The limit on the file size is only a rough one; the decoded length is held to the exact
    // maximum here.
    if (!bytes || bytes->size() > FolderSavedGameClient::kMaxDataBytes) {
        return game;
    }
    game.state = StoredGame::State::Valid;
    game.revision = revision->get<int64_t>();
    game.modifiedTicks = modified->get<int64_t>();
    game.description = description->get<std::string>();
    game.data = std::move(*bytes);
    return game;
}

// Worker thread. The rename that replaces the file makes a read see a whole record or the previous one.
StoredGame ReadStored(const std::string& folder, const std::string& filename) {
    const std::string path = GamePath(folder, filename);
    if (!engine::FileSystem::FileExists(path)) {
        return {};
    }
    // The limit is 5,242,880 bytes, and a file of just that size is still read. When the size
    // cannot be had, the read below decides.
    if (std::optional<uint64_t> size = engine::FileSystem::FileSize(path); size && *size > kMaxFileBytes) {
        StoredGame game;
        game.state =
            StoredGame::State::Corrupt; // not even read: it opens empty and the next commit moves it aside
        return game;
    }
    std::optional<std::string> text = engine::FileSystem::ReadAllText(path);
    if (!text) {
        StoredGame game;
        game.state = StoredGame::State::Unreadable;
        return game;
    }
    return ParseRecord(*text, filename);
}

std::string SerialiseRecord(const StoredGame& game, const std::string& filename) {
    nlohmann::ordered_json j;
    j["format"] = kRecordFormat;
    j["name"] = filename;
    j["revision"] = game.revision;
    j["modified"] = game.modifiedTicks;
    j["description"] = game.description;
    j["data"] = detail::Base64Encode(game.data);
    return j.dump();
}

// On Success, stored describes the version that won, which need not be the one committed. On
// InternalError it is left at its defaults.
struct CommitOutcome {
    SavedGameRequestStatus status = SavedGameRequestStatus::InternalError;
    StoredGame stored; // the file as it stands afterwards
};

// Worker thread, under the file's lock: settle against what is stored now, then write when this commit stays.
CommitOutcome CommitLocked(const std::string& folder, const std::string& filename, int64_t baseRevision,
                           std::string description, std::vector<uint8_t> data, int64_t nowTicks) {
    CommitOutcome outcome;
    // Held until the function returns, so that reading, comparing and writing are one step for
    // other committers. Without it two commits could both read revision 4 and both write 5, and
    // the second would undo the first unnoticed.
    detail::FileLock lock(LockPath(folder, filename));
    if (!lock.IsHeld()) {
        engine::Log::Warning(engine::Format("[FolderSavedGameClient::CommitUpdate] cannot lock {0}: {1}",
                                            filename, lock.Error()));
        return outcome;
    }
    const std::string path = GamePath(folder, filename);
    // Read again under the lock, since the file may have changed since the snapshot was opened.
    StoredGame current = ReadStored(folder, filename);
    if (current.state == StoredGame::State::Unreadable) {
        engine::Log::Warning(engine::Format("[FolderSavedGameClient::CommitUpdate] cannot read {0}", path));
        return outcome;
    }
    bool incomingStays = true;
    // Only a valid record with another revision is a conflict; a missing or corrupt file holds no
    // version to weigh. Opened at 3 and stored at 5 is a conflict, and this commit then stays if
    // its time is equal to or later than the stored one. A snapshot of a corrupt file has revision
    // -1, so it conflicts with whatever valid record has appeared since.
    if (current.state == StoredGame::State::Valid && current.revision != baseRevision) {
        // Another device committed after this snapshot was opened: the more recent save stays.
        incomingStays = nowTicks >= current.modifiedTicks;
        engine::Log::Info(engine::Format("[FolderSavedGameClient::CommitUpdate] conflict on {0}: stored "
                                         "revision {1}, opened {2}; kept {3}",
                                         filename, current.revision, baseRevision,
                                         incomingStays ? "this commit" : "the stored version"));
    }
    // A commit that loses still answers Success, but its data is not written: the caller gets the
    // description, time and revision of the stored version.
    if (!incomingStays) {
        outcome.status = SavedGameRequestStatus::Success;
        outcome.stored = std::move(current);
        return outcome;
    }
    // The unusable file is renamed rather than overwritten, so its content stays available beside
    // the new record.
    if (current.state == StoredGame::State::Corrupt) {
        std::string aside = engine::Format("{0}.corrupt-{1}", path, nowTicks);
        // A taken name gets a counter that starts at 2: for tick T the candidates are .corrupt-T,
        // .corrupt-T-2, .corrupt-T-3 and so on.
        for (int n = 2; engine::FileSystem::FileExists(aside); ++n) {
            aside = engine::Format("{0}.corrupt-{1}-{2}", path, nowTicks, n);
        }
        if (std::rename(path.c_str(), aside.c_str()) == 0) {
            engine::Log::Warning(engine::Format(
                "[FolderSavedGameClient::CommitUpdate] unreadable {0} moved to {1}", path, aside));
        }
    }
    StoredGame next;
    next.state = StoredGame::State::Valid;
    const int64_t storedRevision = current.state == StoredGame::State::Valid ? current.revision : 0;
    // Going above both numbers keeps older snapshots from matching the new record. Stored 5 and
    // opened 3 gives 6; a file deleted after it was opened at 7 gives 8; a corrupt file, with 0
    // and -1, gives 1.
    const int64_t latest = std::max(storedRevision, baseRevision);
    // The counter starts again at its end rather than leave the range it is read back in.
    next.revision = latest < kMaxStoredRevision ? latest + 1 : 1;
    next.modifiedTicks = nowTicks;
    next.description = std::move(description);
    next.data = std::move(data);
    const std::string text = SerialiseRecord(next, filename);
    // The status is still InternalError here, so a failed write needs no more than the return.
    if (!engine::FileSystem::WriteAllText(path, text)) {
        return outcome;
    }
    outcome.status = SavedGameRequestStatus::Success;
    outcome.stored = std::move(next);
    return outcome;
}

} // namespace

FolderSavedGameClient::FolderSavedGameClient(std::string folder) : m_folder(std::move(folder)) {}

bool FolderSavedGameClient::IsValidFilename(const std::string& filename) {
    // The name becomes part of a path. With no slash among the allowed characters and no dot in
    // front, it cannot name another folder, nor be "." or "..".
    if (filename.empty() || filename.size() > kMaxFilenameLength || filename.front() == '.') {
        return false;
    }
    for (char c : filename) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '-' || c == '.';
        if (!ok) {
            return false;
        }
    }
    return true;
}

// The open flag decides what the snapshot is good for: ReadBinaryData and CommitUpdate refuse one
// that is not open.
std::shared_ptr<SavedGameMetadata> FolderSavedGameClient::MakeSnapshot(const std::string& filename,
                                                                       std::string description,
                                                                       int64_t modifiedTicks,
                                                                       int64_t revision, bool open,
                                                                       std::vector<uint8_t> data) {
    auto snapshot = std::make_shared<SavedGameMetadata>();
    snapshot->m_filename = filename;
    snapshot->m_description = std::move(description);
    snapshot->m_lastModified = engine::DateTime(modifiedTicks, engine::DateTimeKind::Utc);
    snapshot->m_revision = revision;
    snapshot->m_open = open;
    snapshot->m_data = std::move(data);
    return snapshot;
}

// The data source and the strategy are ignored: whatever the caller asks for, a conflict goes by
// modification time in CommitLocked.
void FolderSavedGameClient::OpenWithAutomaticConflictResolution(const std::string& filename, DataSource,
                                                                ConflictResolutionStrategy,
                                                                SavedGameOpenCallback callback) {
    // Conflicts are settled when they arise (at commit), so an open always finds one version to hand out.
    if (!IsValidFilename(filename)) {
        engine::MainThread::Post(
            [callback = std::move(callback)] { callback(SavedGameRequestStatus::BadInputError, nullptr); });
        return;
    }
    // The folder and the name are copied and this is not captured, so a request under way does not
    // depend on the client still existing.
    engine::ThreadPool::Run([folder = m_folder, filename, callback = std::move(callback)]() mutable {
        StoredGame game = ReadStored(folder, filename);
        engine::MainThread::Post(
            [filename, game = std::move(game), callback = std::move(callback)]() mutable {
                switch (game.state) {
                case StoredGame::State::Unreadable:
                    callback(SavedGameRequestStatus::InternalError, nullptr);
                    return;
                case StoredGame::State::Corrupt:
                    engine::Log::Warning(engine::Format(
                        "[FolderSavedGameClient::Open] {0} is not a saved game; it opens empty", filename));
                    callback(SavedGameRequestStatus::Success,
                             MakeSnapshot(filename, "", 0, kCorruptRevision, true, {}));
                    return;
                case StoredGame::State::Missing:
                    // No record can be stored with revision 0, so if another device creates the
                    // file before this snapshot is committed, the commit sees a conflict.
                    callback(SavedGameRequestStatus::Success, MakeSnapshot(filename, "", 0, 0, true, {}));
                    return;
                case StoredGame::State::Valid:
                    callback(SavedGameRequestStatus::Success,
                             MakeSnapshot(filename, std::move(game.description), game.modifiedTicks,
                                          game.revision, true, std::move(game.data)));
                    return;
                }
            });
    });
}

void FolderSavedGameClient::ReadBinaryData(std::shared_ptr<SavedGameMetadata> snapshot,
                                           SavedGameReadCallback callback) {
    SavedGameRequestStatus status = SavedGameRequestStatus::Success;
    std::vector<uint8_t> data;
    // The data came with the open, so this reads no file and returns the game as it was then, even
    // if the file has changed since.
    if (!snapshot || !snapshot->IsOpen()) {
        status = SavedGameRequestStatus::BadInputError;
    } else {
        data = snapshot->m_data;
    }
    engine::MainThread::Post([status, data = std::move(data), callback = std::move(callback)]() mutable {
        callback(status, std::move(data));
    });
}

void FolderSavedGameClient::CommitUpdate(std::shared_ptr<SavedGameMetadata> snapshot,
                                         SavedGameMetadataUpdate update, std::vector<uint8_t> data,
                                         SavedGameCommitCallback callback) {
    if (!snapshot || !snapshot->IsOpen() || !IsValidFilename(snapshot->Filename()) ||
        data.size() > kMaxDataBytes) {
        // A refused commit uses up the snapshot as well; the caller has to open the game again
        // before another try.
        if (snapshot) {
            snapshot->m_open = false;
        }
        engine::MainThread::Post(
            [callback = std::move(callback)] { callback(SavedGameRequestStatus::BadInputError, nullptr); });
        return;
    }
    // Closed before the work is queued, so a second commit of the same snapshot is refused even
    // while the first is still running.
    snapshot->m_open = false;
    // The modification time is the committing device's clock, read here on the main thread.
    const int64_t nowTicks = engine::Clock::UtcNow().Ticks();
    engine::ThreadPool::Run([folder = m_folder, filename = snapshot->Filename(), base = snapshot->Revision(),
                             description = std::move(update.description), data = std::move(data), nowTicks,
                             callback = std::move(callback)]() mutable {
        CommitOutcome outcome =
            CommitLocked(folder, filename, base, std::move(description), std::move(data), nowTicks);
        engine::MainThread::Post(
            [filename, outcome = std::move(outcome), callback = std::move(callback)]() mutable {
                if (outcome.status != SavedGameRequestStatus::Success) {
                    callback(outcome.status, nullptr);
                    return;
                }
                // The snapshot handed back is closed and carries no data, only the description,
                // time and revision of the version that stands. To read or commit again, the game
                // has to be opened anew.
                callback(SavedGameRequestStatus::Success,
                         MakeSnapshot(filename, std::move(outcome.stored.description),
                                      outcome.stored.modifiedTicks, outcome.stored.revision, false, {}));
            });
    });
}

} // namespace platform
