#include "testsupport/TempConfigFolder.h"

#include <cstdlib>

namespace testsupport {

namespace fs = boost::filesystem;

ScopedEnv::ScopedEnv(const char* name, const char* value) : m_name(name) {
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

TempConfigFolder::TempConfigFolder(const std::string& prefix)
    : m_root(fs::temp_directory_path() / fs::unique_path(prefix + "-%%%%-%%%%-%%%%")),
      m_xdg("XDG_CONFIG_HOME", (m_root / "config").c_str()),
      m_machine("VQ10_MACHINE_CONFIG_DIR", (m_root / "machine").c_str()) {
  fs::create_directories(m_root);
}

TempConfigFolder::~TempConfigFolder() {
  boost::system::error_code ec;
  fs::remove_all(m_root, ec);
}

}  // namespace testsupport
