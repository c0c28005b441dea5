#pragma once
// Loading and saving the small XML files of the preference stores without
// ever losing a file: a file that cannot be read is never overwritten, a file
// that is not XML is copied aside before it is replaced, and a save goes
// through a temporary file so that a failed write leaves the old file whole.
#include <pugixml.hpp>

#include <string>

enum class EXmlFileState {
  Loaded,      // read (possibly without any element)
  Missing,     // no such file: the document is empty
  NotXml,      // the file is not XML: the document is empty
  Unreadable,  // the file exists but cannot be read: the document is empty
};

EXmlFileState LoadXmlFile(const std::string& path, pugi::xml_document& doc, unsigned options);

// Prepares a file for replacement after it was loaded in the given state:
// true for a loaded or missing file, true after copying a file that is not XML
// to its name + ".bak", false for an unreadable file or a failed copy.
bool PrepareXmlFileForWrite(const std::string& path, EXmlFileState state);

// Writes the document to the path through a temporary file in the same folder
// (a symbolic link is followed). False when anything failed.
bool SaveXmlFile(const pugi::xml_document& doc, const std::string& path);

// The system's reason ("Permission denied", "Not a directory") why the last
// PrepareXmlFileForWrite or SaveXmlFile of this thread failed, in plain words;
// empty after one that succeeded.
const std::string& LastXmlFileFailure();
// Notes the reason of a failure found by a caller of the two (a folder that
// cannot be made).
void NoteXmlFileFailure(std::string reason);
