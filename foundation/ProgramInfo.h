#pragma once
// The product's name and version, as shown to the user.
#include <string>

// "Tessaryn"
const std::string& ProductName();
// "10.0.0"
const std::string& ProductVersion();
