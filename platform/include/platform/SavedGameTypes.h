#pragma once
// Value types of the cloud saved-games service: request and sign-in outcomes, where an open may read from,
// how concurrent saves from several devices are settled, and what a commit changes besides the bytes.
#include <cstdint>
#include <string>

namespace platform {

// Outcome of the silent sign-in.
enum class SignInStatus : uint8_t {
    Success,
    Canceled,      // the sign-in was not finished (the player backed out, or it never answered)
    NotSignedIn,   // this device has no saved-games account
    NetworkError,  // the service could not be reached
    InternalError, // the service failed
};
const char* SignInStatusName(SignInStatus status);

// Outcome of one saved-games request.
enum class SavedGameRequestStatus : uint8_t {
    Success,
    AuthenticationError, // not signed in
    BadInputError,       // an invalid file name, a closed snapshot or data over the size limit
    InternalError,       // the service failed (storage unreadable or not writable)
};
const char* SavedGameRequestStatusName(SavedGameRequestStatus status);

enum class DataSource : uint8_t {
    ReadCacheOrNetwork,
    ReadNetworkOnly,
};

// How the service settles saves that devices made from the same earlier version.
enum class ConflictResolutionStrategy : uint8_t {
    UseMostRecentlySaved, // the version with the latest modification time wins
};

// What a commit sets besides the bytes.
struct SavedGameMetadataUpdate {
    std::string description;
};

} // namespace platform
