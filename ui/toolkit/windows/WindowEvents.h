#pragma once
// The records a window hands its virtual operations: what it is to create
// (OoWindowSpec), a key (OoKeyEvent) and a scroll-bar action (OoScrollEvent).
// Mouse events are the drawing layer's OoMouseEvent.
#include "foundation/values/OoRect.h"
#include "foundation/runtime/VirtualKeys.h"

#include <cstdint>
#include <string>

// Window styles keep their numbers; WxStyleOf maps them to the toolkit's.
inline constexpr std::uint32_t kStyleChild = 0x40000000u;
inline constexpr std::uint32_t kStyleVisible = 0x10000000u;
inline constexpr std::uint32_t kStyleDisabled = 0x08000000u;
inline constexpr std::uint32_t kStyleBorder = 0x00800000u;
inline constexpr std::uint32_t kStyleVScroll = 0x00200000u;
inline constexpr std::uint32_t kStyleHScroll = 0x00100000u;
inline constexpr std::uint32_t kStyleTabStop = 0x00010000u;

struct OoWindowSpec {
  int id = -1;
  // In the parent's client coordinates.
  OoRect rect{0, 0, 1, 1};
  // Empty: the toolkit's own window of the kind.
  std::string className;
  std::string text;
  std::uint32_t style = kStyleChild | kStyleVisible;
  // Kept, not used for creation.
  std::uint32_t exStyle = 0;
};

// Key codes keep the desktop's virtual-key numbers (Win32KeyCode maps them);
// Shift and Ctrl are kKeyShift and kKeyControl (foundation/runtime/VirtualKeys.h).
enum EKeyCode : int {
  kKeyBack = 8,
  kKeyTab = 9,
  kKeyReturn = 13,
  kKeyMenu = 18,
  kKeyEscape = 27,
  kKeySpace = 32,
  kKeyPageUp = 33,
  kKeyPageDown = 34,
  kKeyEnd = 35,
  kKeyHome = 36,
  kKeyLeft = 37,
  kKeyUp = 38,
  kKeyRight = 39,
  kKeyDown = 40,
  kKeyInsert = 45,
  kKeyDelete = 46,
  kKeyLeftWindows = 91,
  kKeyRightWindows = 92,
  kKeyApps = 0x5D,
  kKeyNumpad0 = 96,
  kKeyF1 = 112,
  kKeyF2 = 113,
};

struct OoKeyEvent {
  enum Kind : int { kKeyDown = 0, kKeyUp = 1, kCharacter = 2 };
  // The virtual-key code, or the character for kCharacter.
  int key = 0;
  int kind = kKeyDown;
  bool control = false;
  bool shift = false;
};

struct OoScrollEvent {
  // Scroll-bar codes.
  enum Code : int {
    kLineUp = 0,
    kLineDown = 1,
    kPageUp = 2,
    kPageDown = 3,
    kThumbPosition = 4,
    kThumbTrack = 5,
    kTop = 6,
    kBottom = 7,
    kEndScroll = 8,
  };
  // The horizontal axis adds this to its code.
  static constexpr int kHorizontalOffset = 100;
  // 0 horizontal, 1 vertical.
  int axis = 1;
  int code = 0;
  int position = 0;
};
