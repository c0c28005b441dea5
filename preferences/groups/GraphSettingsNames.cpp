#include "preferences/groups/GraphSettingsNames.h"

#include "foundation/text/StringUtils.h"

int CodeOfNameNoCase(const std::map<int, std::string>& names, const std::string& text, int notFound) {
  for (const auto& [code, name] : names) {
    if (EqualsNoCase(name, text)) return code;
  }
  return notFound;
}

bool NameOfCode(const std::map<int, std::string>& names, int code, std::string& name) {
  auto it = names.find(code);
  if (it == names.end()) return false;
  name = it->second;
  return true;
}
