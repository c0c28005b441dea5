#pragma once
// The program's clipboard store, closed and empty for the length of a test
// and closed and empty again afterwards.
namespace testsupport {

class ScopedClipboard {
 public:
  ScopedClipboard();
  ~ScopedClipboard();
  ScopedClipboard(const ScopedClipboard&) = delete;
  ScopedClipboard& operator=(const ScopedClipboard&) = delete;
};

}  // namespace testsupport
