/*
 * Saves the working folder and returns to it, using error codes throughout so that a vanished
 * folder does not throw.
 */
#include "testsupport/process/ScopedWorkingFolder.h"

#include <system_error>

namespace testsupport {

namespace fs = std::filesystem;

ScopedWorkingFolder::ScopedWorkingFolder() {
  std::error_code error;
  m_folder = fs::current_path(error);
  if (error) m_folder = fs::temp_directory_path();
}

ScopedWorkingFolder::~ScopedWorkingFolder() { Restore(); }

void ScopedWorkingFolder::Restore() const {
  std::error_code error;
  fs::current_path(m_folder, error);
  // The remembered folder may have been deleted meanwhile; the temporary folder then takes its
  // place.
  if (error) fs::current_path(fs::temp_directory_path(), error);
}

}  // namespace testsupport
