#pragma once
// OoProfileFile: a small file of typed named values grouped in sections, the
// file-backed stand-in for a registry profile. Each value keeps its type, an
// integer of 4 bytes or a text, so that a reader can tell what was stored.
//
//   <profile>
//     <section name="mathDisplay">
//       <value name="ForcedPrecision" type="integer">4</value>
//       <value name="DataPath" type="text">/srv/data</value>
//     </section>
//   </profile>
//
// Integers are written in decimal; a reader also takes "0x" hexadecimal and
// the unsigned 32-bit range (kept as the same 4 bytes). A value of any other
// type, or an integer that does not fit in 4 bytes, is kept as type Other.
#include <cstdint>
#include <map>
#include <string>

enum class ERegistryType { Integer, Text, Other };

struct OoProfileValue {
  ERegistryType type = ERegistryType::Other;
  std::int32_t number = 0;  // the integer, for type Integer
  std::string text;         // the text, for type Text (and the raw data of Other)
  std::string typeName;     // the stored type name, kept for type Other
};

class OoProfileFile {
 public:
  enum class LoadState {
    Loaded,      // the file was read
    Missing,     // no file: the profile is empty
    NotXml,      // the file is not a profile document: the profile is empty
    Unreadable,  // the file exists but cannot be read: the profile is empty
  };

  LoadState Load(const std::string& path);
  // Writes the profile through a temporary file beside the target. A file that
  // is not a profile document is first copied to its name + ".bak"; a file
  // that cannot be read is left alone and the save fails.
  bool Save(const std::string& path) const;

  bool HasSection(const std::string& section) const;
  // The value, or null when the section or the value does not exist.
  const OoProfileValue* Find(const std::string& section, const std::string& name) const;
  void SetInt(const std::string& section, const std::string& name, std::int32_t value);
  void SetText(const std::string& section, const std::string& name, const std::string& value);

 private:
  using Section = std::map<std::string, OoProfileValue>;
  std::map<std::string, Section> m_sections;
};
