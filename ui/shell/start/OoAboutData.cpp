/*
 * Fills the About box, opens web addresses and words the message for one that fails. ShowAboutBox
 * builds an OoAboutData, whose constructor gathers the texts and whose DefineLinks ties them to
 * the page's controls. A link button reaches Validate, which passes its address to OpenHyperlink
 * and hands a failing code to ShowHyperlinkError. The function that opens addresses is one
 * replaceable value, held behind Opener() and shared by all callers.
 */
#include "ui/shell/start/OoAboutData.h"

#include "document/files/ProductIdentity.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "preferences/groups/OoCustDataPrefs.h"
#include "ui/toolkit/controls/OoControlLinks.h"
#include "ui/toolkit/desktop/ShellSupport.h"

#include <boost/format.hpp>

#include <array>
#include <ctime>

// The maker's lines and the notice name the program and its licence; a
// build may put its own. The two web addresses are the preferences
// HomePageAddress and UpdatePageAddress, empty unless set.
#ifndef VQ10_MAKER_LINES
#define VQ10_MAKER_LINES "Tessaryn 10\nDesign and analysis of experiments\n"
#endif
#ifndef VQ10_NOTICE
#define VQ10_NOTICE "Used under the licence that came with this copy."
#endif
#ifndef VQ10_BUILD_EPOCH
// Seconds since 1970; left at 0, the box reads "Build date: Jan 1 1970".
#define VQ10_BUILD_EPOCH 0
#endif

namespace {

// The static is built on the first call and starts empty, which OpenHyperlink takes to mean the
// desktop's browser.
HyperlinkOpener& Opener() {
  static HyperlinkOpener opener;
  return opener;
}

// Puts a yes or no on the shell's scale: 33 is the lowest success code, and 31 selects the "no
// application associated" text in CodeText.
int OpenInBrowser(const std::string& address) { return LaunchBrowser(address) ? 33 : 31; }

// Null for a code without a text of its own; HyperlinkErrorText has to test for that before it
// builds a string.
const char* CodeText(int code) {
  switch (code) {
    case 0:
      return "The operating system is out\nof memory or resources.";
    case 2:
      return "The specified file was not found.";
    case 3:
      return "The specified path was not found.";
    case 5:
      return "The operating system denied\naccess to the specified file.";
    case 8:
      return "There was not enough memory to complete the operation.";
    case 11:
      return "The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image).";
    case 26:
      return "A sharing violation occurred. ";
    case 27:
      return "The filename association is\nincomplete or invalid.";
    case 28:
      return "The DDE transaction could not\nbe completed because the request timed out.";
    case 29:
      return "The DDE transaction failed.";
    case 30:
      return "The DDE transaction could not\nbe completed because other DDE transactions\nwere being processed.";
    case 31:
      return "There is no application associated\nwith the given filename extension.";
    case 32:
      return "The specified dynamic-link library was not found.";
    default:
      return nullptr;
  }
}

}  // namespace

// The preferences are read once, here, so an address changed later shows in the next box that is
// opened.
OoAboutData::OoAboutData()
    : OoSmartObject("About Tessaryn", kPage),
      makerLines(VQ10_MAKER_LINES),
      notice(VQ10_NOTICE),
      versionLine("Version: " + GetProductVersionText() + " 64-bit"),
      buildDateLine("Build date: " + GetBuildDateText()),
      homePageAddress(GetCustDataPrefs().GetText(OoCustDataPrefs::kHomePageAddress)),
      updatePageAddress(GetCustDataPrefs().GetText(OoCustDataPrefs::kUpdatePageAddress)) {
  helpId = kPage;
  homePageEnabled = homePageAddress.empty() ? 0 : 1;
  updatePageEnabled = updatePageAddress.empty() ? 0 : 1;
}

void OoAboutData::DefineLinks(OoControlLinks& links) {
  links.Add({OoPropertyKey(109), OoLink(&makerLines)});
  links.Add({OoPropertyKey(101), OoLink(&notice)});
  links.Add({OoPropertyKey(102), OoLink(&versionLine)});
  links.Add({OoPropertyKey(103), OoLink(&buildDateLine)});
  links.Add({OoPropertyKey(107, "imag"), OoLink(&pictureId)});
  // A link button without an address is not shown: it would do nothing.
  links.Add({OoPropertyKey(kHomePageButton, "enab"), OoLink(&homePageEnabled)});
  links.Add({OoPropertyKey(kUpdatePageButton, "enab"), OoLink(&updatePageEnabled)});
  links.Add({OoPropertyKey(kHomePageButton, "show"), OoLink(&homePageEnabled)});
  links.Add({OoPropertyKey(kUpdatePageButton, "show"), OoLink(&updatePageEnabled)});
}

// The result is true even when the page could not be opened: the failure gets its own message box
// and does not reject the control.
bool OoAboutData::Validate(OoControlLinks& /*links*/, int what) {
  if (what != kHomePageButton && what != kUpdatePageButton) return true;
  linkAddress = what == kHomePageButton ? homePageAddress : updatePageAddress;
  if (linkAddress.empty()) return true;
  const int code = OpenHyperlink(linkAddress);
  // 32 still counts as a failure, and has its own text in CodeText.
  if (code <= 32) ShowHyperlinkError(code, linkAddress);
  return true;
}

void ShowAboutBox() {
  // DefineLinks hands out pointers to members, so the object has to live as long as the box; the
  // modal call keeps this local alive until then.
  OoAboutData about;
  about.DoModalWithParent(nullptr, 0);
}

std::string FormatBuildDate(std::int64_t secondsSince1970) {
  static constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const auto time = static_cast<std::time_t>(secondsSince1970);
  std::tm parts{};
  gmtime_r(&time, &parts);
  // tm_mon counts from 0 and tm_year from 1900: 1504310400 gives month 8, day 2 and year 117,
  // hence "Sep 2 2017".
  return std::string(kMonths[parts.tm_mon]) + " " + std::to_string(parts.tm_mday) + " " +
         std::to_string(parts.tm_year + 1900);
}

std::string GetBuildDateText() { return FormatBuildDate(static_cast<std::int64_t>(VQ10_BUILD_EPOCH)); }

// Returns the opener that was in place, so a caller can put it back afterwards.
HyperlinkOpener SetHyperlinkOpener(HyperlinkOpener opener) {
  HyperlinkOpener previous = std::move(Opener());
  Opener() = std::move(opener);
  return previous;
}

int OpenHyperlink(const std::string& address) { return Opener() ? Opener()(address) : OpenInBrowser(address); }

// Code 2 ends in "The specified file was not found."; code 7 has no entry and ends in "Unknown
// Error (7) occurred."
std::string HyperlinkErrorText(int code, const std::string& address) {
  const char* text = CodeText(code);
  return "Unable to open hyperlink: " + address + "\n\n" +
         (text != nullptr ? std::string(text) : (boost::format("Unknown Error (%d) occurred.") % code).str());
}

void ShowHyperlinkError(int code, const std::string& address) {
  QueueMessage(kMsgPlainText, HyperlinkErrorText(code, address));
  ShowQueuedError();
}
