/*
 * Drives the cloud save from start-up to an accepted offer, as coroutines that wait by polling
 * once a frame. Init runs strictly in order: device id, provider, copy of local values, listing.
 * That listing stays in s_saves and answers ExistsHigherSaves, while CheckSavedData fetches its
 * own list, so an offer rests on the cloud as it is then. Both compare the first save's level with
 * the achieved level.
 */
#include "core/saves/SavesManager.h"

#include <memory>
#include <optional>
#include <string>

#include "core/loca/CultureFormats.h"
#include "core/saves/Saves.h"
#include "core/state/GlobalGameData.h"
#include "engine/base/Clock.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "services/contracts/AppCoreEvents.h"
#include "ui/contracts/ISavesPopups.h"

namespace {

// The start-up's lines end with the local time, as the device writes it.
void LogWithTime(std::string text) {
    // "end " keeps its one space and "save_id generated" gains one, so the time is always set
    // apart.
    if (!text.empty() && text.back() != ' ') {
        text += ' ';
    }
    engine::Log::Info(text + quillmoor::ui::CultureFormats::LongTime(engine::Clock::Now()));
}

// Shared by the waiting coroutine and the popup's callback, so a callback that outlives the wait
// still writes to live memory.
struct OfferState {
    std::optional<SavesScreenCloseBtn> answer;
};

} // namespace

const char* ToString(SaveLoadResult result) {
    switch (result) {
    case SaveLoadResult::NoneSaves:
        return "NoneSaves";
    case SaveLoadResult::SaveLoaded:
        return "SaveLoaded";
    case SaveLoadResult::Cancel:
        return "Cancel";
    case SaveLoadResult::Error:
        return "Error";
    }
    // Reached only by a value outside the enumerators.
    return "";
}

engine::Task<void> SavesManager::Init(engine::CancellationToken token) {
    s_initState = InitState::Running;
    try {
        LogWithTime("[SavesManager::Init] start ");
        if (Saves::GeneratedSaveID() == -1) {
            Saves::GenerateSaveID();
            LogWithTime("[SavesManager::Init] save_id generated");
        }
        engine::Task<void> signIn = Saves::Init(token);
        co_await signIn;
        LogWithTime("[SavesManager::Init] save engine inited ");

        // On the heap because the callback may still be held after this coroutine has ended.
        auto synchronized = std::make_shared<bool>(false);
        Saves::SynchronizeAllLocalData(token, [synchronized] { *synchronized = true; });
        while (!*synchronized) {
            // The sync doesn't call back once the token is cancelled, so without this check the
            // loop would never end. This way out sets Failed but throws nothing.
            if (token.IsCancellationRequested()) {
                s_initState = InitState::Failed;
                co_return;
            }
            auto frame = engine::NextFrame();
            co_await frame;
        }
        LogWithTime("[SavesManager::Init] local data synchronized ");

        engine::Task<void> listing = CheckExistsHigherSaves(token);
        co_await listing;
        LogWithTime("[SavesManager::Init] end ");
    } catch (...) {
        // Recorded before rethrowing, so the state doesn't stay Running while the awaiter gets the
        // exception.
        s_initState = InitState::Failed;
        throw;
    }
    s_initState = InitState::Done;
}

bool SavesManager::ExistsHigherSaves() {
    // The empty test must come first, as front() needs an element. At achieved level 12 a save of
    // level 12 gives false, one of level 13 true.
    return !s_saves.empty() && s_saves.front().Level > GlobalGameData::AchievedLevel();
}

engine::Task<void> SavesManager::CheckExistsHigherSaves(engine::CancellationToken token) {
    engine::Log::Info("[SavesManager::CheckExistsHigherSaves] start");
    engine::Task<std::vector<SaveInfo>> listing = Saves::GetSaves(token);
    // The old listing stays readable until the new one has arrived, and remains if the wait
    // throws.
    s_saves = co_await listing;
    engine::Log::Info(
        engine::Format("[SavesManager::CheckExistsHigherSaves] saves received; count: {0}", s_saves.size()));
}

engine::Task<SaveLoadResult> SavesManager::CheckSavedData(engine::CancellationToken token, bool isAutoShow) {
    engine::Log::Info("[SavesManager::CheckSavedData] start");
    engine::Task<std::vector<SaveInfo>> listing = Saves::GetSaves(token);
    std::vector<SaveInfo> saves = co_await listing;
    engine::Log::Info(
        engine::Format("[SavesManager::CheckSavedData] saves received; count: {0}", saves.size()));
    if (saves.empty() || saves.front().Level <= GlobalGameData::AchievedLevel()) {
        co_return SaveLoadResult::NoneSaves;
    }
    const SaveInfo save = saves.front();

    engine::Log::Info("[SavesManager::CheckSavedData] exist higher level save");
    auto state = std::make_shared<OfferState>();
    auto onAnswer = [state](SavesScreenCloseBtn answer) {
        // The first answer counts; a later one, such as a close after Load, is ignored.
        if (!state->answer) {
            state->answer = answer;
        }
    };
    ISavesPopups* popups = ISavesPopups::Current();
    if (popups) {
        popups->ShowFoundSave(isAutoShow, save.Level, save.SaveDate, onAnswer);
    } else {
        engine::Log::Error("[SavesManager::CheckSavedData] no popups to offer the save with");
        // Answers in the player's place, so the loop below is skipped and the result is Cancel.
        onAnswer(SavesScreenCloseBtn::Close);
    }
    // The answer is tested before the token, so one already given wins over a cancellation.
    while (!state->answer) {
        if (token.IsCancellationRequested()) {
            // Fetched again, since the popups may have changed or gone during the wait.
            if (ISavesPopups* open = ISavesPopups::Current()) {
                open->CloseFoundSave();
            }
            co_return SaveLoadResult::NoneSaves;
        }
        auto frame = engine::NextFrame();
        co_await frame;
    }
    if (*state->answer != SavesScreenCloseBtn::Load) {
        co_return SaveLoadResult::Cancel;
    }

    engine::Log::Info("[SavesManager::CheckSavedData] click 'Load'");
    // Passes the very save that was shown: the Android provider refuses a record whose level
    // differs from the offered one.
    engine::Task<bool> restoring = Saves::Restore(token, save);
    const bool restored = co_await restoring;
    engine::Log::Info(std::string("[SavesManager::CheckSavedData] restore success: ") +
                      (restored ? "True" : "False"));
    if (!restored) {
        AppCoreEvents::Current().PopupShow(PopupShowTypes::save_found_fail, PopupShowStatus::autoshow);
        co_return SaveLoadResult::Error;
    }
    AppCoreEvents::Current().PopupShow(PopupShowTypes::save_found_success, PopupShowStatus::autoshow);
    // The restore brought the other device's copy of the id; this device keeps its own.
    Saves::SaveGeneratedSaveId();
    // Refreshes s_saves, which may predate the listing this offer came from.
    engine::Task<void> relisting = CheckExistsHigherSaves(token);
    co_await relisting;
    co_return SaveLoadResult::SaveLoaded;
}

void SavesManager::ResetForTests() {
    s_saves.clear();
    s_initState = InitState::NotStarted;
}
