/*
 * Turns the two status enums into text that matches the enumerators' spelling. The results point
 * to string literals, so callers must not free them.
 */
#include "platform/SavedGameTypes.h"

namespace platform {

const char* SignInStatusName(SignInStatus status) {
    switch (status) {
    case SignInStatus::Success:
        return "Success";
    case SignInStatus::Canceled:
        return "Canceled";
    case SignInStatus::NotSignedIn:
        return "NotSignedIn";
    case SignInStatus::NetworkError:
        return "NetworkError";
    case SignInStatus::InternalError:
        return "InternalError";
    }
    // Reached by a value outside the enumerators; with no default label, compilers can warn when a
    // new enumerator lacks a case.
    return "Unknown";
}

const char* SavedGameRequestStatusName(SavedGameRequestStatus status) {
    switch (status) {
    case SavedGameRequestStatus::Success:
        return "Success";
    case SavedGameRequestStatus::AuthenticationError:
        return "AuthenticationError";
    case SavedGameRequestStatus::BadInputError:
        return "BadInputError";
    case SavedGameRequestStatus::InternalError:
        return "InternalError";
    }
    return "Unknown";
}

} // namespace platform
