/*
 * Copies a picture to the folder named by an environment variable; an unset or empty variable
 * skips it, and a failed copy throws.
 */
#include "testsupport/KeptPictures.h"

#include <cstdlib>
#include <filesystem>

namespace testsupport {

void KeepPicture(const std::string& png) {
  namespace fs = std::filesystem;
  if (const char* folder = std::getenv("VQ10_KEEP_PICTURES"); folder != nullptr && *folder != '\0')
    fs::copy_file(png, fs::path(folder) / fs::path(png).filename(), fs::copy_options::overwrite_existing);
}

}  // namespace testsupport
