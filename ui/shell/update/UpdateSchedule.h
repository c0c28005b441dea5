#pragma once
// When the silent check for a program update is due at start-up.
#include <cstdint>

// True when interval (CheckForUpdates, seconds) is above 0 and more than
// interval seconds have passed from lastChecked (LastCheckedForUpdates) to
// now, all seconds since 1970 taken as signed 32-bit values; the difference
// wraps as a 32-bit one does.
inline bool IsUpdateCheckDue(std::int32_t interval, std::int32_t lastChecked, std::int64_t now) {
  if (interval <= 0) return false;
  const auto elapsed = static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int32_t>(now)) -
                                                 static_cast<std::uint32_t>(lastChecked));
  return interval < elapsed;
}
