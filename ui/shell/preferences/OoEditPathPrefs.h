#pragma once
// OoEditPathPrefs: the "Data Files" page (title "Pathnames", template 5421)
// of the program's preference sheet, fourth in the "General" category: the
// name a new design gets, the data, help and tutorial locations (each with
// a Browse button), the DTD files written on request, and the length of the
// recent-file list. Applying the page changes the help book at once, makes
// the data folder the current directory (a folder that cannot be entered is
// stored empty), shows the new design's path in the status bar while a
// design is open, and saves the customer-data and application tables.
#include "ui/shell/preferences/OoPreferencePage.h"

#include <string>

inline constexpr int kPathPageTemplate = 5421;
// Controls of template 5421.
inline constexpr int kPathDocNameEdit = 1601;
inline constexpr int kPathDataEdit = 1602;
inline constexpr int kPathDataBrowse = 1603;
inline constexpr int kPathHelpEdit = 1604;
inline constexpr int kPathHelpBrowse = 1605;
inline constexpr int kPathTutorialEdit = 1606;
inline constexpr int kPathTutorialBrowse = 1607;
inline constexpr int kPathGenerateDtds = 1608;
inline constexpr int kPathMruCountEdit = 1609;
inline constexpr int kPathDefaultsButton = 1610;

// The recent-file count's range.
inline constexpr int kMruCountLow = 0;
inline constexpr int kMruCountHigh = 15;
// The help book's file type.
inline constexpr const char* kHelpBookName = "Master.htb";
inline constexpr const char* kHelpBookPattern = "*.htb";
// The longest help path compared with the stored one.
inline constexpr std::size_t kHelpPathCompareLength = 260;

class OoEditPathPrefs : public OoPreferencePage {
 public:
  OoEditPathPrefs();

  void LoadValues() override;
  void SetDefaults() override;
  void StoreValues() override;
  void DefineLinks(OoControlLinks& links) override;
  // The count's check, the Browse buttons, the DTD files and Defaults.
  bool Validate(OoControlLinks& links, int what) override;

  // The stored name as the page shows it: its file name when it has both a
  // name and an extension, else the default name.
  static std::string ShownDocumentName(const std::string& stored);
  // The stored data folder without a final separator.
  static std::string ShownDataFolder(const std::string& stored);

  // The fields, for the sheet's callers and tests.
  std::string documentName;
  std::string dataFolder;
  std::string helpFile;
  std::string tutorialFolder;
  int mruCount = 10;

 private:
  bool CheckMruCount(OoControlLinks& links);
  void BrowseHelpFile();
  void GenerateDtds();
};
