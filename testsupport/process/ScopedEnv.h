#pragma once
// An environment variable set for the length of a test.
#include <optional>
#include <string>

namespace testsupport {

// Sets (or, given null, unsets) an environment variable for its lifetime and
// puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string m_name;
  std::optional<std::string> m_old;
};

}  // namespace testsupport
