/*
 * Turns a request for a file or folder into one modal dialog run and hands back the accepted path.
 * The public functions fill an OoFileDialogRequest, MakeFileFilters builds its filter list, and
 * RunFileDialog passes it to the installed runner or else to the wxWidgets dialog. Saving adds a
 * step after the dialog: EnsureFileExtension works on the answered path. Two function-local
 * statics keep state between calls without a lock, the runner and the script-run folder.
 * InstallFileDialogs has to run before the candidate-file hooks reach these dialogs.
 */
#include "ui/toolkit/dialogs/FileDialogs.h"

#include "foundation/text/StringUtils.h"
#include "preferences/groups/OoCustDataPrefs.h"
#include "design/tables/CandidateFileName.h"
#include "ui/toolkit/dialogs/OoDialog.h"

#include <wx/dirdlg.h>
#include <wx/filedlg.h>

#if defined(VQ10_HAVE_GTK)
#include <gtk/gtk.h>
#endif

#include <cctype>
#include <filesystem>
#include <stdexcept>
#include <utility>

namespace {

// The dialogs' name buffer held this many characters, its end included.
constexpr std::size_t kFileNameBuffer = 260;

// Descriptions and patterns pair by position once split at the commas, so a new candidate type
// needs an entry in both texts; unequal counts make MakeFileFilters throw.
const char* const kCandidateDescriptions = "XML Candidate File,Legacy Candidate File";
const char* const kCandidatePatterns = "*.cndx,*.cnd";
const char* const kAllCandidateFiles = "All candidate files";
const char* const kScriptDescription = "XML Script File";
const char* const kScriptPattern = "*.xml";
const char* const kScriptFiles = "Script Files";

FileDialogRunner& InstalledRunner() {
  // Built on first use, so it is ready whichever static initialiser asks for it first. It starts
  // empty, which selects the desktop's dialog.
  static FileDialogRunner runner;
  return runner;
}

// The folder the script-run dialog starts in (window thread only).
std::string& RememberedScriptFolder() {
  static std::string folder;
  return folder;
}

std::vector<std::string> SplitAtCommas(const std::string& text) {
  std::vector<std::string> parts;
  std::string rest = text;
  while (!rest.empty()) {
    // The loop counts on SplitAtFirst to take the part off rest and leave the comma in front,
    // which the erase then drops. "a,b" gives "a" and "b"; an empty text gives no parts.
    parts.push_back(SplitAtFirst(rest, ","));
    if (!rest.empty()) rest.erase(0, 1);
  }
  return parts;
}

std::string Joined(const std::vector<std::string>& parts, const std::string& separator) {
  std::string text;
  for (std::size_t i = 0; i < parts.size(); ++i) text += (i > 0 ? separator : std::string()) + parts[i];
  return text;
}

std::string CaseInsensitivePatterns(const std::vector<std::string>& patterns) {
  // The ";" put between the patterns is what AddPatternsToDesktopFilters splits at, and also what
  // separates patterns inside one wxWidgets wildcard.
  std::vector<std::string> classes;
  for (const std::string& pattern : patterns) classes.push_back(CaseInsensitivePattern(pattern));
  return Joined(classes, ";");
}

std::string WithoutLeadingStar(const std::string& pattern) {
  return !pattern.empty() && pattern.front() == '*' ? pattern.substr(1) : pattern;
}

std::string Truncated(const std::string& name) {
  // The limit counts bytes and keeps one for the end: a name of 259 bytes passes whole, one of 300
  // is cut to its first 259.
  return name.size() < kFileNameBuffer ? name : name.substr(0, kFileNameBuffer - 1);
}

// The pattern with every class of a letter's two cases ("[vV]") back to the
// lower-case letter: the desktop's dialog takes a filter's extension from
// its pattern and proposes it for the name.
std::string PlainPattern(const std::string& pattern) {
  std::string plain;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    // Positions past the end read as 0, which is no lower-case letter, so a "[" near the end of
    // the pattern is copied as it stands.
    const auto lower = static_cast<unsigned char>(i + 1 < pattern.size() ? pattern[i + 1] : 0);
    const auto upper = static_cast<unsigned char>(i + 2 < pattern.size() ? pattern[i + 2] : 0);
    if (pattern[i] == '[' && i + 3 < pattern.size() && pattern[i + 3] == ']' && std::islower(lower) != 0 &&
        std::toupper(lower) == upper) {
      plain += static_cast<char>(lower);
      // Skips the rest of the class; with the loop's own step that makes four characters.
      // "*.[xX][mM][lL]" comes out as "*.xml".
      i += 3;
    } else {
      plain += pattern[i];
    }
  }
  return plain;
}

// Builds the wxWidgets form "text|pattern|text|pattern", such as "XML Script File (*.xml)|*.xml".
// As "|" separates the fields, a description or pattern that contains one would shift all the
// pairs after it.
std::string WildcardOf(const std::vector<OoFileFilter>& filters) {
  std::string wildcard;
  for (std::size_t i = 0; i < filters.size(); ++i)
    wildcard += (i > 0 ? "|" : "") + filters[i].text + "|" + PlainPattern(filters[i].pattern);
  return wildcard;
}

// The filters of the desktop's dialog match the given patterns too, so that
// a name matches in any case while the dialog proposes the plain extension.
void AddPatternsToDesktopFilters(wxFileDialog& dialog, const std::vector<OoFileFilter>& filters) {
#if defined(VQ10_HAVE_GTK)
  auto* widget = static_cast<GtkWidget*>(dialog.GetHandle());
  // Without a GTK file chooser behind the dialog there is nothing to extend, and the filters keep
  // the plain patterns from WildcardOf.
  if (widget == nullptr || !GTK_IS_FILE_CHOOSER(widget)) return;
  GSList* shown = gtk_file_chooser_list_filters(GTK_FILE_CHOOSER(widget));
  std::size_t i = 0;
  // Walks the chooser's filters and the request's side by side, so both must be in the same order;
  // the shorter list ends the walk.
  for (GSList* item = shown; item != nullptr && i < filters.size(); item = item->next, ++i) {
    std::string rest = filters[i].pattern;
    while (!rest.empty()) {
      const std::string one = SplitAtFirst(rest, ";");
      if (!rest.empty()) rest.erase(0, 1);
      // Adds to the plain pattern already in the filter rather than replacing it; a name is shown
      // when it matches either of them.
      if (!one.empty()) gtk_file_filter_add_pattern(GTK_FILE_FILTER(item->data), one.c_str());
    }
  }
  // The list cells belong to the caller, the filters in them to the chooser, so only the cells are
  // freed.
  g_slist_free(shown);
#else
  (void)dialog;
  (void)filters;
#endif
}

// Each cancelled path returns the answer as constructed: not accepted, an empty path and filter
// index -1. Folder requests take their own branch, use the style exactly as given and ignore the
// filters and the initial name.
OoFileDialogAnswer RunDesktopFileDialog(const OoFileDialogRequest& request) {
  OoFileDialogAnswer answer;
  if (request.kind == EFileDialogKind::kFolder) {
    wxDirDialog dialog(request.parent, wxString::FromUTF8(request.title), wxString::FromUTF8(request.initialFolder),
                       request.style);
    if (dialog.ShowModal() != wxID_OK) return answer;
    answer.accepted = true;
    answer.path = dialog.GetPath().utf8_string();
    return answer;
  }
  long style = request.style;
  if (style == 0)
    style = request.kind == EFileDialogKind::kSave ? wxFD_SAVE | wxFD_OVERWRITE_PROMPT | wxRESIZE_BORDER
                                                   : wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxRESIZE_BORDER;
  wxFileDialog dialog(request.parent, wxString::FromUTF8(request.title), wxString::FromUTF8(request.initialFolder),
                      wxString::FromUTF8(request.initialName), wxString::FromUTF8(WildcardOf(request.filters)), style);
  // Must come after the dialog is constructed, since that creates the filters being extended, and
  // before ShowModal, so that the user's first listing already matches in any case.
  AddPatternsToDesktopFilters(dialog, request.filters);
  // Index 0 is skipped because the dialog opens on its first filter anyway; an index outside the
  // list is ignored.
  if (request.filterIndex > 0 && static_cast<std::size_t>(request.filterIndex) < request.filters.size())
    dialog.SetFilterIndex(request.filterIndex);
  if (dialog.ShowModal() != wxID_OK) return answer;
  answer.accepted = true;
  answer.path = dialog.GetPath().utf8_string();
  answer.filterIndex = request.filters.empty() ? -1 : dialog.GetFilterIndex();
  return answer;
}

}  // namespace

FileDialogRunner SetFileDialogRunner(FileDialogRunner runner) {
  // Returning the previous runner lets a test put it back when it is done, by passing it to this
  // function again.
  return std::exchange(InstalledRunner(), std::move(runner));
}

OoFileDialogAnswer RunFileDialog(const OoFileDialogRequest& request) {
  // The condition tests whether the function is empty; calling an empty std::function would throw
  // std::bad_function_call.
  if (const FileDialogRunner& runner = InstalledRunner()) return runner(request);
  return RunDesktopFileDialog(request);
}

std::string CaseInsensitivePattern(const std::string& pattern) {
  std::string classes;
  for (const char c : pattern) {
    const auto byte = static_cast<unsigned char>(c);
    // Bytes from 0x80 up are copied unchanged, which keeps the multi-byte characters of a UTF-8
    // pattern whole even in a locale that calls such bytes letters.
    if (std::isalpha(byte) != 0 && byte < 0x80) {
      classes += '[';
      classes += static_cast<char>(std::tolower(byte));
      classes += static_cast<char>(std::toupper(byte));
      classes += ']';
    } else {
      classes += c;
    }
  }
  return classes;
}

std::vector<OoFileFilter> MakeFileFilters(const std::vector<std::string>& descriptions,
                                          const std::vector<std::string>& patterns,
                                          const std::string& allFilesDescription) {
  if (descriptions.size() != patterns.size())
    throw std::invalid_argument("File filters need one pattern per description.");
  std::vector<OoFileFilter> filters;
  // For the candidate files the first entry reads "All candidate files (*.cndx,*.cnd)", followed
  // by one entry for each of the two types. This extra entry moves the others up by one, so a
  // filter index is then no longer a pattern index.
  if (!allFilesDescription.empty() && patterns.size() >= 2)
    filters.push_back({allFilesDescription + " (" + Joined(patterns, ",") + ")", CaseInsensitivePatterns(patterns)});
  for (std::size_t i = 0; i < descriptions.size(); ++i)
    filters.push_back({descriptions[i] + " (" + patterns[i] + ")", CaseInsensitivePattern(patterns[i])});
  return filters;
}

bool ShowFileDialog(OoFileName& result, const std::string& initialName, const std::vector<std::string>& descriptions,
                    const std::vector<std::string>& patterns, const std::string& allFilesDescription,
                    const std::string& initialFolder) {
  OoFileDialogRequest request;
  request.kind = EFileDialogKind::kOpen;
  request.title = "Open";
  request.initialName = Truncated(initialName);
  request.initialFolder = initialFolder;
  request.filters = MakeFileFilters(descriptions, patterns, allFilesDescription);
  request.style = wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxRESIZE_BORDER;
  request.parent = GetActiveOrMainWindow();
  const OoFileDialogAnswer answer = RunFileDialog(request);
  if (!answer.accepted) return false;
  // Assigned only after acceptance, which is what lets callers rely on their old value after a
  // cancel.
  result = OoFileName(answer.path);
  return true;
}

bool AskOpenFileName(OoFileName& result, const std::string& initialName, const std::string& descriptions,
                     const std::string& patterns) {
  return ShowFileDialog(result, initialName, SplitAtCommas(descriptions), SplitAtCommas(patterns), std::string(),
                        std::string());
}

bool ShowSaveFileDialog(OoFileName& result, const std::string& initialName,
                        const std::vector<std::string>& descriptions, const std::vector<std::string>& patterns) {
  OoFileDialogRequest request;
  request.kind = EFileDialogKind::kSave;
  request.title = "Save As";
  request.initialName = Truncated(initialName);
  // The empty all-files description keeps filters and patterns at the same positions. The lookup
  // of the chosen pattern below depends on that.
  request.filters = MakeFileFilters(descriptions, patterns, std::string());
  request.style = wxFD_SAVE | wxFD_OVERWRITE_PROMPT | wxRESIZE_BORDER;
  request.parent = GetActiveOrMainWindow();
  const OoFileDialogAnswer answer = RunFileDialog(request);
  if (!answer.accepted) return false;
  // A runner may report -1 or an index beyond the list; the first pattern then stands in, or an
  // empty one when there are no patterns, which appends nothing.
  const bool known = answer.filterIndex >= 0 && static_cast<std::size_t>(answer.filterIndex) < patterns.size();
  const std::string chosenPattern =
      known ? patterns[static_cast<std::size_t>(answer.filterIndex)] : (patterns.empty() ? "" : patterns.front());
  result = OoFileName(EnsureFileExtension(answer.path, patterns, chosenPattern));
  return true;
}

bool AskSaveFileName(OoFileName& result, const std::string& initialName, const std::string& descriptions,
                     const std::string& patterns) {
  return ShowSaveFileDialog(result, initialName, SplitAtCommas(descriptions), SplitAtCommas(patterns));
}

std::string EnsureFileExtension(const std::string& path, const std::vector<std::string>& patterns,
                                const std::string& defaultPattern) {
  const std::string upperPath = ToUpper(path);
  // Any listed ending will do, not just the chosen one: with "*.cndx" chosen, "a.CND" stays as it
  // is, while "a" becomes "a.cndx" and "a.txt" becomes "a.txt.cndx".
  for (const std::string& pattern : patterns) {
    const std::string ending = ToUpper(WithoutLeadingStar(pattern));
    // Every text ends with an empty ending, so without this case a pattern of "" or "*" would
    // accept each path and no extension would be added.
    if (ending.empty() ? upperPath.empty() : upperPath.ends_with(ending)) return path;
  }
  return path + WithoutLeadingStar(defaultPattern);
}

bool BrowseForFolder(std::string& result, wxWindow* owner, const std::string& title) {
  OoFileDialogRequest request;
  request.kind = EFileDialogKind::kFolder;
  request.title = title;
  request.style = wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST;
  request.parent = owner;
  const OoFileDialogAnswer answer = RunFileDialog(request);
  // An accepted answer without a path counts as a cancel, so result never receives an empty
  // folder.
  if (!answer.accepted || answer.path.empty()) return false;
  result = answer.path;
  return true;
}

bool AskScriptFileToOpen(OoFileName& result) {
  return ShowFileDialog(result, kScriptPattern, {kScriptDescription}, {kScriptPattern}, std::string(), std::string());
}

bool AskScriptFileToSave(OoFileName& result) {
  return ShowSaveFileDialog(result, kScriptPattern, {kScriptDescription}, {kScriptPattern});
}

bool AskScriptFileToRun(OoFileName& result) {
  std::string& folder = RememberedScriptFolder();
  // The preference is read only while nothing is remembered; a later change to it has no effect as
  // long as a folder is held.
  if (folder.empty()) folder = GetCustDataPrefs().GetText(OoCustDataPrefs::kScriptPath);
  const bool accepted =
      ShowFileDialog(result, std::string(), {kScriptDescription}, {kScriptPattern}, kScriptFiles, folder);
  // Runs after a cancel too, when result still holds what the caller passed in. If that has no
  // folder part, the remembered folder becomes empty and the next call reads the preference again.
  folder = std::filesystem::path(result.GetPath()).parent_path().string();
  return accepted;
}

void InstallFileDialogs() {
  // Both hooks write chosenPath only on acceptance and pass a cancel on as false. This one offers
  // the combined entry first; the save hook below has none, since a saved name needs one definite
  // extension.
  SetCandidateFileOpenHook([](std::string& chosenPath) {
    OoFileName chosen;
    if (!ShowFileDialog(chosen, "*.cndx", SplitAtCommas(kCandidateDescriptions), SplitAtCommas(kCandidatePatterns),
                        kAllCandidateFiles, std::string()))
      return false;
    chosenPath = chosen.GetPath();
    return true;
  });
  SetCandidateFileDialogHook([](const std::string& defaultName, std::string& chosenPath) {
    OoFileName chosen;
    if (!AskSaveFileName(chosen, defaultName, kCandidateDescriptions, kCandidatePatterns)) return false;
    chosenPath = chosen.GetPath();
    return true;
  });
}
