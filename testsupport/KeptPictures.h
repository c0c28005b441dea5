#pragma once
// Pictures a test drew, kept for a person to look at: with VQ10_KEEP_PICTURES
// naming a folder, the file is copied there under its own name (replacing an
// older copy); without it nothing happens.
#include <string>

namespace testsupport {

void KeepPicture(const std::string& png);

}  // namespace testsupport
