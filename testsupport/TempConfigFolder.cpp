/*
 * Members are initialised in declared order, so m_root is ready when the two variables are given
 * paths below it.
 */
#include "testsupport/TempConfigFolder.h"

namespace testsupport {

namespace fs = boost::filesystem;

TempConfigFolder::TempConfigFolder(const std::string& prefix)
    : m_root(fs::temp_directory_path() / fs::unique_path(prefix + "-%%%%-%%%%-%%%%")),
      m_xdg("XDG_CONFIG_HOME", (m_root / "config").c_str()),
      m_machine("VQ10_MACHINE_CONFIG_DIR", (m_root / "machine").c_str()) {
  fs::create_directories(m_root);
}

TempConfigFolder::~TempConfigFolder() {
  m_workingFolder.Restore();
  boost::system::error_code ec;
  // A failed removal is ignored, since a destructor must not throw.
  fs::remove_all(m_root, ec);
}

}  // namespace testsupport
