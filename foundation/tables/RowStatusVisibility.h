#pragma once
// Which run statuses a graph shows: an ordered map from display status (0 to 4)
// to shown.
#include <map>

// {0: true, 1: true, 2: true, 3: true, 4: true}.
inline std::map<int, bool> MakeRowStatusVisibility() { return {{0, true}, {1, true}, {2, true}, {3, true}, {4, true}}; }

namespace MapIntBool {
// map[key] = value, inserting the key when absent.
inline void Set(std::map<int, bool>& map, int key, bool value) { map[key] = value; }
}  // namespace MapIntBool
