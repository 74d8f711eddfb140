#pragma once
// Work for the main thread after a delay of wall-clock time, as a vendor SDK's callbacks arrive: the work is
// posted at once and posts itself again on every drain until its time has come.
#include <functional>

namespace platform::detail {

void PostAfter(double seconds, std::function<void()> work);

} // namespace platform::detail
