#pragma once
// What the user sees before the main window: the question when hierarchy
// checking is off, then the About box or the splash window. The splash window
// (OoSplashDialog) stays up at least SplashTimeMS: the main frame's creation
// calls CloseSplash, which waits out the rest. Window thread only.
#include <cstdint>
#include <functional>

// Message 141 when the math preference DoHierarchyCheck is off: Yes turns it
// on and saves the math preferences; No stores nothing, so it asks again at
// the next start.
void OfferHierarchyCheck();

// SplashTimeMS.
int GetSplashSettings();

// The About box when the show-splash flag and ShowAboutOnStartup are on;
// else the splash window when the flag and ShowSplash are on and ms is above
// 0.
void ShowStartupScreen(bool showSplashFlag, int ms);

// Opens the splash window for at least ms; a window that cannot be made is
// dropped without a message.
void ShowSplash(int ms);
// Waits until the splash window has been up its time, handles what is
// pending for it and closes it; nothing without one.
void CloseSplash();
// The splash window is open.
bool IsSplashShown();
class OoSplashDialog;
// The open splash window, or null.
OoSplashDialog* GetSplashDialog();

// The tick count in milliseconds (signed 32-bit, it may wrap) and the pause
// between two looks at it; tests put in a fake clock (empty functions put
// back the steady clock and a 1 ms sleep).
using SplashTickSource = std::function<std::int32_t()>;
using SplashSleep = std::function<void(int ms)>;
void SetSplashClock(SplashTickSource tick, SplashSleep sleep);
std::int32_t GetSplashTick();
// Polls the clock until it is no longer before closingTick; the two are
// compared by their wrapping difference, so a wrap of the tick count neither
// ends the wait early nor makes it hang.
void WaitForSplashTime(std::int32_t closingTick);
