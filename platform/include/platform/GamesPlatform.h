#pragma once
// The platform's games service as the game meets it: activation, the silent sign-in and the saved-games
// client of the signed-in player. On this platform the "account" is a cloud folder (--cloud-dir, by default
// a folder under the data folder); data folders that share it behave like devices of one player. Main thread
// only; the sign-in answers on a later drain of the main thread's queue.
#include <functional>
#include <memory>
#include <string>

#include "platform/ISavedGameClient.h"
#include "platform/SavedGameTypes.h"

namespace platform {

class GamesPlatform {
public:
    static constexpr const char* kDefaultCloudFolderName = "cloud_saves";

    // The folder behind the player's account; "" means this device has no account (sign-in answers
    // NotSignedIn). Takes effect at the next sign-in.
    static void SetCloudFolder(std::string folder);
    static const std::string& CloudFolder();
    // `cloudDir` when given, else <dataFolder>/cloud_saves.
    static std::string DefaultCloudFolder(const std::string& cloudDir, const std::string& dataFolder);

    static void Activate();
    static bool IsActivated();
    // Signs in without showing anything: Success when the account folder exists or can be made and is
    // writable. The callback runs on the main thread, exactly once.
    static void Authenticate(std::function<void(SignInStatus)> callback);
    static bool IsAuthenticated();
    // The signed-in player's client; null before a successful sign-in.
    static std::shared_ptr<ISavedGameClient> SavedGameClient();

    // A client to hand out at sign-in instead of the folder's own (tests wrap the folder client to hold or
    // count requests); null returns to the folder client.
    static void SetSavedGameClientForTests(std::shared_ptr<ISavedGameClient> client);

    // Back to a fresh process: not activated, not signed in, no folder, no test client.
    static void ResetForTests();
};

} // namespace platform
