#pragma once
// The virtual-key numbers of Shift and Ctrl, shared by the graphs' key
// queries and the window layer's key codes.
inline constexpr int kKeyShift = 0x10;
inline constexpr int kKeyControl = 0x11;
