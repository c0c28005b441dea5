#pragma once
// Keys of the control exchange that windows send one another as
// notifications ({key, 0}), beside the control ids.

// Lay the window out again (and its host after it).
inline constexpr int kNotifyRelayout = 2195;
// The content changed.
inline constexpr int kNotifyChanged = 2201;
// The preferences (fonts, colours) changed.
inline constexpr int kNotifyPreferencesChanged = 7000;
