#pragma once
// The About box: the program's picture (1443), the maker's name and address,
// a notice line, the version and the build date, and two buttons that open
// the maker's home page and its software update page in the browser. A smart
// object over page 5259, shown modally by ShowAboutBox (command 57664, and at
// start-up under ShowAboutOnStartup). The maker's lines and the notice are
// build settings (VQ10_MAKER_LINES, VQ10_NOTICE) that name the program and
// its licence; the two addresses are the preferences HomePageAddress and
// UpdatePageAddress, empty by default, and a button without its address is
// not shown. The build date comes from SOURCE_DATE_EPOCH when set, else from the
// time the build was configured.
#include "ui/toolkit/dialogs/OoSmartObject.h"

#include <cstdint>
#include <functional>
#include <string>

class OoAboutData : public OoSmartObject {
 public:
  static constexpr int kPage = 5259;
  static constexpr int kHomePageButton = 1188;
  static constexpr int kUpdatePageButton = 1189;

  OoAboutData();
  void DefineLinks(OoControlLinks& links) override;
  // The link buttons open their page (nothing without an address); every
  // control is accepted.
  bool Validate(OoControlLinks& links, int what) override;

  std::string makerLines;
  std::string notice;
  std::string versionLine;
  std::string buildDateLine;
  int pictureId = 1443;
  std::string homePageAddress;
  std::string updatePageAddress;
  int homePageEnabled = 0;  // the button is shown and enabled
  int updatePageEnabled = 0;
  std::string linkAddress;
};

// Shows the About box and returns when it is closed.
void ShowAboutBox();

// "Sep 2 2017": the English month abbreviation, the day without a leading
// zero and the year of a time in seconds since 1970 (UTC).
std::string FormatBuildDate(std::int64_t secondsSince1970);
// The program's build date in that form.
std::string GetBuildDateText();

// Opens an address in the desktop's browser and answers the code of the
// platform's shell: above 32 for success, 31 when no browser could be
// started. Tests put in their own (an empty one puts the browser back).
using HyperlinkOpener = std::function<int(const std::string& address)>;
HyperlinkOpener SetHyperlinkOpener(HyperlinkOpener opener);
int OpenHyperlink(const std::string& address);

// The text for a shell code: "Unable to open hyperlink: " + address + "\n\n"
// + the code's own text, or "Unknown Error (n) occurred.".
std::string HyperlinkErrorText(int code, const std::string& address);
// Shows that text as a warning box.
void ShowHyperlinkError(int code, const std::string& address);
