#pragma once
// OoFileName: the name of a file the program opens or writes, with an append
// flag. Writing ">>" anywhere in the name (usually in front of it) asks for
// output to be added to the end of an existing file; the first ">>" sets the
// flag and is removed from the path.
//
// Copying by construction drops the flag, assignment keeps it: a copy handed
// to a graph export never appends, while the disk stream and the file device
// take the caller's name by assignment so that ">>" reaches the device.
#include <string>

class OoFileName {
 public:
  OoFileName() = default;
  // append false, then Assign (text).
  OoFileName(const std::string& text);  // NOLINT(google-explicit-constructor): names are passed as texts
  OoFileName(const char* text);         // NOLINT(google-explicit-constructor)
  OoFileName(const OoFileName& other) : m_path(other.m_path) {}
  OoFileName& operator=(const OoFileName& other) = default;

  // path := text; the first ">>" sets the append flag and is erased. The flag
  // is never cleared here.
  void Assign(const std::string& text);

  const std::string& GetPath() const { return m_path; }
  bool IsAppend() const { return m_append; }
  bool HasPath() const { return !m_path.empty(); }
  // The text after the last "\" (or, only when there is none, the last "/");
  // the whole path when there is no separator or it ends the path.
  std::string GetName() const;
  // The text after the last dot of GetName, "" when it has none; lower-cased
  // with ToLower when asked.
  std::string GetExtension(bool lowerCase = false) const;
  // Replaces the extension of the file-name part, or adds one; dots in folder
  // names are never touched. The extension is given without its dot.
  void ChangeExtension(const std::string& extension);

 private:
  std::string m_path;
  bool m_append = false;
};

// True when the path names a file that can be opened for reading; an empty
// path, a folder, a missing or an unreadable file give false. The path is used
// as it is, never interpreted.
bool FileExists(const std::string& path);
