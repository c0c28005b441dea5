/*
 * Carries file locations, the default document name and the recent-file count between two
 * preference tables and the page's controls. Loading tidies the stored name and data folder for
 * display. Storing reaches beyond the tables: it can switch the running program's help book,
 * change the process's current directory and rewrite the status text, so the order of its steps
 * matters. The Browse buttons and Defaults change fields that wait for StoreValues, while the DTD
 * files are written at once.
 */
#include "ui/shell/preferences/OoEditPathPrefs.h"

#include "document/study/OoDocument.h"
#include "document/files/OoFileName.h"
#include "document/files/ProductIdentity.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/text/StatusText.h"
#include "preferences/groups/OoAppPrefs.h"
#include "preferences/groups/OoCustDataPrefs.h"
#include "ui/shell/app/CVQXApp.h"
#include "ui/toolkit/dialogs/FileDialogs.h"
#include "ui/toolkit/controls/OoControlLinks.h"
#include "xml/DtdExport.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace {

constexpr const char* kDataFolderTitle = "Please select a folder for data files:";
constexpr const char* kTutorialFolderTitle = "Please select folder where tutorial files reside:";
constexpr const char* kDtdFolderTitle = "Please select a location to save the DTDs";

std::string Lowered(std::string text, std::size_t length) {
  if (text.size() > length) text.resize(length);
  // The lambda takes unsigned char because tolower is undefined for the negative values a plain
  // char can hold.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// The folder made the current directory; empty when it cannot be.
std::string EnterDataFolder(const std::string& folder) {
  // An empty field leaves the current directory as it is.
  if (folder.empty()) return folder;
  std::error_code error;
  // The error_code overload reports failure instead of throwing, so a missing folder ends as an
  // empty field and not as an exception out of StoreValues.
  std::filesystem::current_path(folder, error);
  return error ? std::string() : folder;
}

// The help book of the running program becomes the file (or, for an empty
// field, the book beside the program).
void ApplyHelpFile(const std::string& file) {
  CVQXApp* app = GetVQXApp();
  // Without a running program object there is nothing to switch; StoreValues still writes the path
  // to the table.
  if (app != nullptr) app->SetHelpFilePath(HelpFilePathFor(file, app->programFolder));
}

}  // namespace

OoEditPathPrefs::OoEditPathPrefs() : OoPreferencePage("Pathnames", kPathPageTemplate) { LoadValues(); }

// "a/plan.dat" gives "plan.dat". "plan" has no extension, and ".dat" counts as a stem without one,
// so both give the default name.
std::string OoEditPathPrefs::ShownDocumentName(const std::string& stored) {
  const std::filesystem::path path(stored);
  const std::string stem = path.stem().string();
  const std::string extension = path.extension().string();
  if (stem.empty() || extension.empty()) return OoAppPrefs::kDefaultDocumentName;
  return stem + extension;
}

std::string OoEditPathPrefs::ShownDataFolder(const std::string& stored) {
  // The root keeps its one separator.
  if (stored.size() > 1 && stored.back() == '/') return stored.substr(0, stored.size() - 1);
  // Reached by an empty text, the lone "/" and a folder with no final separator. One separator is
  // removed at most, so "/data//" is shown as "/data/".
  return stored;
}

void OoEditPathPrefs::LoadValues() {
  const OoCustDataPrefs& cust = GetCustDataPrefs();
  const OoAppPrefs& app = GetAppPrefs();
  dataFolder = ShownDataFolder(cust.GetText(OoCustDataPrefs::kDataPath));
  documentName = ShownDocumentName(app.GetDefaultDocName());
  helpFile = cust.GetText(OoCustDataPrefs::kHelpFilePathName);
  tutorialFolder = cust.GetText(OoCustDataPrefs::kTutorialPath);
  mruCount = app.GetMaxMRUCount();
}

void OoEditPathPrefs::SetDefaults() {
  const OoCustDataPrefs& cust = GetCustDataPrefs();
  documentName = OoAppPrefs::kDefaultDocumentName;
  dataFolder = cust.GetDefault(OoCustDataPrefs::kDataPath).ToString();
  helpFile = cust.GetDefault(OoCustDataPrefs::kHelpFilePathName).ToString();
  tutorialFolder = cust.GetDefault(OoCustDataPrefs::kTutorialPath).ToString();
  mruCount = GetAppPrefs().GetDefault(OoAppPrefs::kMaxMRUCount).ToInt();
}

void OoEditPathPrefs::StoreValues() {
  OoCustDataPrefs& cust = GetCustDataPrefs();
  OoAppPrefs& app = GetAppPrefs();
  // Must run before the new path is set below, since it needs the stored one. A difference in case
  // alone, or past the first 260 characters, does not switch the help book, but the new text is
  // still stored.
  if (Lowered(helpFile, kHelpPathCompareLength) !=
      Lowered(cust.GetText(OoCustDataPrefs::kHelpFilePathName), kHelpPathCompareLength))
    ApplyHelpFile(helpFile);
  // An empty name, or one with a folder in it, becomes the default name.
  app.SetDefaultDocName(documentName);
  // Read back so that the field and the status text show the name the table took, not the one
  // typed.
  documentName = app.GetDefaultDocName();
  // The result replaces the field before it is stored and shown, so the table never receives a
  // folder that could not be entered.
  dataFolder = EnterDataFolder(dataFolder);
  cust.SetValue(OoCustDataPrefs::kDataPath, OoValue(dataFolder));
  if (GetDocument().HasRuns()) {
    // A data folder that could not be entered leaves the bare name.
    const bool separate = !dataFolder.empty() && dataFolder.back() != '/';
    // "/data" and "plan.dat" give "/data/plan.dat"; the root already ends in its separator and
    // gets no second one.
    SetStatusText(dataFolder + (separate ? "/" : "") + documentName);
  }
  cust.SetValue(OoCustDataPrefs::kHelpFilePathName, OoValue(helpFile));
  cust.SetValue(OoCustDataPrefs::kTutorialPath, OoValue(tutorialFolder));
  SaveTable(cust);
  app.SetMaxMRUCount(mruCount);
  // This save also covers the document name set at the start, so it has to follow both changes.
  SaveTable(app);
}

void OoEditPathPrefs::DefineLinks(OoControlLinks& links) {
  links.Add({OoPropertyKey(kPathDocNameEdit), OoLink(&documentName)});
  links.Add({OoPropertyKey(kPathDataEdit), OoLink(&dataFolder)});
  links.Add({OoPropertyKey(kPathHelpEdit), OoLink(&helpFile)});
  links.Add({OoPropertyKey(kPathTutorialEdit), OoLink(&tutorialFolder)});
  links.Add({OoPropertyKey(kPathMruCountEdit), OoLink(&mruCount)});
}

bool OoEditPathPrefs::CheckMruCount(OoControlLinks& links) {
  if (CheckIntInRange(links, mruCount, kMruCountLow, kMruCountHigh)) return true;
  // A cleared count is the usual one.
  if (mruCount == kMruCountLow) {
    // Taken from the table's default, not from the field's initial value, and written to the
    // control because the user did not type it.
    mruCount = GetAppPrefs().GetDefault(OoAppPrefs::kMaxMRUCount).ToInt();
    links.WriteControls(kPathMruCountEdit);
  }
  // Still false after the default has been put in, so a full check stops once and shows the
  // replaced count.
  return false;
}

void OoEditPathPrefs::BrowseHelpFile() {
  OoFileName chosen;
  // An empty field starts the dialog at the bare book name. Cancelling leaves the field as it was.
  const std::string start = helpFile.empty() ? std::string(kHelpBookName) : helpFile;
  if (AskOpenFileName(chosen, start, GetProductNameWithVersion() + " Help File", kHelpBookPattern))
    helpFile = chosen.GetPath();
}

void OoEditPathPrefs::GenerateDtds() {
  std::string folder;
  // Cancelling ends quietly; a message appears only when the export itself fails.
  if (!BrowseForFolder(folder, GetWindow(), kDtdFolderTitle)) return;
  if (ExportAllDtds(GetDtdTargetTable(), folder)) return;
  QueueMessage(kMsgCannotWrite, folder, std::string("The DTD files could not be written."));
  ShowQueuedErrorOver(GetWindow());
}

bool OoEditPathPrefs::Validate(OoControlLinks& links, int what) {
  if (what == 0) return true;
  if (what > 1) SetModified();
  std::string folder;
  switch (what) {
    case 1:
    case kPathMruCountEdit:
      // The check stands first so that it also runs for a change of the count edit, where the
      // answer is true whatever it finds. With what 1 its result decides.
      return CheckMruCount(links) || what != 1;
    case kPathDataBrowse:
      // The dialog fills a local, so a cancelled one cannot disturb the field. The chosen folder
      // becomes the current directory when the page is stored, not here.
      if (BrowseForFolder(folder, GetWindow(), kDataFolderTitle)) dataFolder = folder;
      break;
    case kPathHelpBrowse:
      BrowseHelpFile();
      break;
    case kPathTutorialBrowse:
      if (BrowseForFolder(folder, GetWindow(), kTutorialFolderTitle)) tutorialFolder = folder;
      break;
    case kPathGenerateDtds:
      GenerateDtds();
      break;
    case kPathDefaultsButton:
      SetDefaults();
      links.WriteControls(-1);
      break;
    // Typed names and paths arrive in the fields through their links and are not checked here.
    default:
      break;
  }
  return true;
}
