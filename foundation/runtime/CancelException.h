#pragma once
// Thrown by a long computation that stops because the user asked it to; the
// code that started the work catches it.  The text is meant for the user, e.g.
// "Cancelled during build. You will have to restart the build process again."
#include <stdexcept>
#include <string>

// What a build stopped by a cancel says.
inline constexpr char kCancelledBuildText[] =
    "Cancelled during build. You will have to restart the build process again.";

class CancelException : public std::runtime_error {
 public:
  explicit CancelException(const std::string& text) : std::runtime_error(text) {}
  explicit CancelException(const char* text) : std::runtime_error(text) {}
};
