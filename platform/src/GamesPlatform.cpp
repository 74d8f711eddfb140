/*
 * Signs in to a games service that is a folder, and hands out the saved-game client for it. The
 * folder has to be set and Activate called before Authenticate, which checks the folder on the
 * thread pool and changes the state back on the main thread. SavedGameClient returns null until a
 * sign-in has succeeded.
 */
#include "platform/GamesPlatform.h"

#include <memory>
#include <unistd.h>

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/base/ThreadPool.h"
#include "engine/io/FileSystem.h"
#include "platform/FolderSavedGameClient.h"

namespace platform {

namespace {

std::string s_folder;
bool s_activated = false;
bool s_authenticated = false;
std::shared_ptr<FolderSavedGameClient> s_client;
// Takes the place of the folder client when set, but is likewise handed out only after a sign-in.
std::shared_ptr<ISavedGameClient> s_testClient;
// Bumped by a reset, so that a sign-in answered after it changes nothing.
uint64_t s_generation = 0;

} // namespace

// Does not touch a client already in use; the next successful Authenticate makes one for the new
// folder.
void GamesPlatform::SetCloudFolder(std::string folder) {
    s_folder = std::move(folder);
}

const std::string& GamesPlatform::CloudFolder() {
    return s_folder;
}

std::string GamesPlatform::DefaultCloudFolder(const std::string& cloudDir, const std::string& dataFolder) {
    if (!cloudDir.empty()) {
        return cloudDir;
    }
    return engine::FileSystem::Combine(dataFolder, kDefaultCloudFolderName);
}

void GamesPlatform::Activate() {
    s_activated = true;
}

bool GamesPlatform::IsActivated() {
    return s_activated;
}

void GamesPlatform::Authenticate(std::function<void(SignInStatus)> callback) {
    if (!s_activated) {
        engine::Log::Warning("[GamesPlatform::Authenticate] the games service was not activated");
        engine::MainThread::Post([callback = std::move(callback)] { callback(SignInStatus::InternalError); });
        return;
    }
    // Without a folder there is nothing to sign in to; this is an ordinary answer and is not
    // logged.
    if (s_folder.empty()) {
        engine::MainThread::Post([callback = std::move(callback)] { callback(SignInStatus::NotSignedIn); });
        return;
    }
    const uint64_t generation = s_generation;
    engine::ThreadPool::Run([folder = s_folder, generation, callback = std::move(callback)]() mutable {
        const bool usable =
            engine::FileSystem::CreateDirectory(folder) && ::access(folder.c_str(), W_OK) == 0;
        engine::MainThread::Post([folder, usable, generation, callback = std::move(callback)] {
            // A sign-in begun at generation 3 finds 4 after a reset: its callback gets Canceled,
            // and the cleared state stays cleared.
            if (generation != s_generation) {
                callback(SignInStatus::Canceled);
                return;
            }
            if (!usable) {
                engine::Log::Warning(engine::Format(
                    "[GamesPlatform::Authenticate] the cloud folder is not usable: {0}", folder));
                callback(SignInStatus::NetworkError);
                return;
            }
            s_authenticated = true;
            // Signing in again with the same folder keeps the client. For another folder a new one
            // is made, while holders of the old pointer keep theirs.
            if (!s_client || s_client->Folder() != folder) {
                s_client = std::make_shared<FolderSavedGameClient>(folder);
            }
            callback(SignInStatus::Success);
        });
    });
}

bool GamesPlatform::IsAuthenticated() {
    return s_authenticated;
}

std::shared_ptr<ISavedGameClient> GamesPlatform::SavedGameClient() {
    if (!s_authenticated) {
        return nullptr;
    }
    if (s_testClient) {
        return s_testClient;
    }
    return s_client;
}

void GamesPlatform::SetSavedGameClientForTests(std::shared_ptr<ISavedGameClient> client) {
    s_testClient = std::move(client);
}

void GamesPlatform::ResetForTests() {
    s_testClient.reset();
    s_folder.clear();
    s_activated = false;
    s_authenticated = false;
    s_client.reset();
    ++s_generation;
}

} // namespace platform
