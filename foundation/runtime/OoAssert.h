#pragma once
// OO_ASSERT(condition, message): a precondition the caller must keep, tested
// where it is cheap to state and costly to break (mostly the accessors that
// trust their indices).
//
// Enabled in Debug builds (NDEBUG not defined) and in any build that defines
// VQ10_CHECKED (the sanitizer build does); there a false condition prints
// "file:line: assertion failed: condition: message" to stderr and aborts.
// Compiled out otherwise: the condition is then not evaluated, only named, so
// variables used only in assertions raise no warnings. Conditions must not
// have side effects.
#if !defined(NDEBUG) || defined(VQ10_CHECKED)
#define VQ10_ASSERTIONS_ENABLED 1
#else
#define VQ10_ASSERTIONS_ENABLED 0
#endif

// Prints the failure to stderr and aborts; the target of a failed OO_ASSERT.
[[noreturn]] void OoAssertFailed(const char* file, int line, const char* condition, const char* message);

#if VQ10_ASSERTIONS_ENABLED
#define OO_ASSERT(condition, message) \
  ((condition) ? static_cast<void>(0) : OoAssertFailed(__FILE__, __LINE__, #condition, message))
#else
#define OO_ASSERT(condition, message) static_cast<void>(sizeof((condition) ? 1 : 0))
#endif
