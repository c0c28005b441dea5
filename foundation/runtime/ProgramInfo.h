#pragma once
// The product's name and version, as shown to the user.
#include <string>

// "Tessaryn"
const std::string& ProductName();
// "10.0.7.0", the version the design files record as the one that wrote them
const std::string& ProductVersion();
