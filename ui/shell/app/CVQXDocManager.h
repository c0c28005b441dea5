#pragma once
// CVQXDocManager: the program's open and save dialogs over every design-file
// type it reads or writes, and the open of a file by name.
#include <string>
#include <vector>

struct OoFileFilter;

// The template's filter and extension.
inline constexpr const char* kDesignFileFilterName = "Tessaryn Design File (*.vqpx)";
inline constexpr const char* kDesignFilePattern = "*.vqpx";
// The framework's box when nothing can open a file.
inline constexpr const char* kFailedToOpenText = "Failed to open document.";

class CVQXDocManager {
 public:
  // The filters of the open dialog (with the one selected at first) or the
  // save dialog (each binary format only when it can hold the study: VQX8
  // with canSaveVqx8, VQX7 with canSaveOlderBinaryFormats, VQX6 with that
  // and canSaveVqx6 (no mixture groups); the XML one selected for a name
  // ending in ".xml"). Patterns as they are, the dialog makes them case
  // classes.
  static std::vector<OoFileFilter> GetOpenFilters(int& selected);
  static std::vector<OoFileFilter> GetSaveFilters(bool canSaveVqx8, bool canSaveOlderBinaryFormats, bool canSaveVqx6,
                                                  const std::string& proposedName, int& selected);
  // Runs the open or save dialog titled title over the proposed name; true on
  // OK with name set to the chosen path. The file type chosen in a save
  // dialog sets the name's extension: a name without one gets the type's,
  // and so does a name that kept the extension the dialog proposed (that of
  // the type selected when it opened) while another type was chosen; an
  // extension the user typed stays. A name so changed that is a file already
  // is replaced only when the user answers Yes to the question (No: false).
  static bool DoPromptFileName(std::string& name, const std::string& title, bool open);
  // The name as an open takes it: at most 260 characters, a leading double
  // quote and everything from the last one on dropped, made absolute, a
  // symbolic link resolved.
  static std::string MakeOpenPath(const std::string& name);
  // Opens the file through the application's document (asking to save a
  // modified study first); without one the failed-to-open box, false.
  static bool OpenDocumentFile(const std::string& name);
};
