/*
 * Changes one environment variable and undoes it, telling an unset variable from an empty one.
 */
#include "testsupport/ScopedEnv.h"

#include <cstdlib>

namespace testsupport {

ScopedEnv::ScopedEnv(const char* name, const char* value) : m_name(name) {
  // Copied before the change, because setenv may invalidate the pointer getenv gave.
  if (const char* old = std::getenv(name)) m_old = old;
  if (value) {
    setenv(name, value, 1);
  } else {
    unsetenv(name);
  }
}

ScopedEnv::~ScopedEnv() {
  if (m_old) {
    setenv(m_name.c_str(), m_old->c_str(), 1);
  } else {
    unsetenv(m_name.c_str());
  }
}

}  // namespace testsupport
