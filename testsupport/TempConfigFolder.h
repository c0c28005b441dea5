#pragma once
// A fresh temporary configuration folder for the length of a test.
#include "testsupport/process/ScopedEnv.h"
#include "testsupport/process/ScopedWorkingFolder.h"

#include <boost/filesystem.hpp>

#include <string>

namespace testsupport {

// A new temporary folder, removed with everything in it afterwards, holding
// the user's configuration folder "config" (XDG_CONFIG_HOME) and the
// machine-wide folder "machine" (VQ10_MACHINE_CONFIG_DIR); both variables are
// put back afterwards, and so is the working folder (a design file opened in
// the folder makes it current) before the folder is removed. Only the root
// exists at the start.
class TempConfigFolder {
 public:
  // prefix: the start of the folder's name, e.g. "vq10-prefs".
  explicit TempConfigFolder(const std::string& prefix = "vq10-config");
  ~TempConfigFolder();
  TempConfigFolder(const TempConfigFolder&) = delete;
  TempConfigFolder& operator=(const TempConfigFolder&) = delete;

  const boost::filesystem::path& Root() const { return m_root; }
  boost::filesystem::path ConfigFolder() const { return m_root / "config"; }
  boost::filesystem::path MachineFolder() const { return m_root / "machine"; }

 private:
  ScopedWorkingFolder m_workingFolder;
  boost::filesystem::path m_root;
  ScopedEnv m_xdg;
  ScopedEnv m_machine;
};

}  // namespace testsupport
