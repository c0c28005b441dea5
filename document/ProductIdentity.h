#pragma once
// The texts by which the program names itself in files, messages and the
// machine-wide settings.
#include <string>

// The product name, one blank and the major version ("VQ10 10"); built once.
const std::string& GetProductNameWithVersion();
