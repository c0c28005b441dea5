// F1 on a smart page inside the program's preference sheet, as a person
// presses it over a control of the page: the page's own popup (its template
// id's) shows, says what the page sets and leads to the full topic of its
// task.
#include "testsupport/KeptPictures.h"
#include "ui/shell/preferences/PreferenceSheets.h"
#include "ui/shell/preferences/tests/PageTestSupport.h"
#include "ui/toolkit/desktop/HelpTopics.h"
#include "ui/toolkit/tests/HelpWindowProbe.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/toolkit/wx/WxPaint.h"

#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/propdlg.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace pagetest;

// The first control of a window that takes the keyboard focus.
wxWindow* FirstFocusable(wxWindow* root) {
  for (wxWindow* child : root->GetChildren()) {
    if (child->IsShown() && child->IsEnabled() && child->AcceptsFocus()) return child;
    if (wxWindow* inner = FirstFocusable(child)) return inner;
  }
  return nullptr;
}

class SmartPageHelpTest : public SheetTest {
 protected:
  SmartPageHelpTest() : SheetTest("vq10-smart-page-help") {}
};

}  // namespace

TEST_F(SmartPageHelpTest, F1OnThePageOfASheetShowsThatPagesPopup) {
  ASSERT_FALSE(HelpBookPath().empty());
  std::string page;
  std::string shown;
  bool linksToTheTopic = false;
  WhenShown([&](wxPropertySheetDialog* box) {
    SelectPage(box, "Display");
    wxWindow* shownPage = box->GetBookCtrl()->GetCurrentPage();
    ASSERT_NE(shownPage, nullptr);
    wxWindow* control = FirstFocusable(shownPage);
    ASSERT_NE(control, nullptr);
    control->SetFocus();
    PumpUntil([] { return false; }, 100);
    wxUIActionSimulator keys;
    keys.Char(WXK_F1);
    wxHtmlWindow* popup = nullptr;
    PumpUntil([&popup] { return (popup = AnyShownPopupPage()) != nullptr; });
    ASSERT_NE(popup, nullptr);
    page = popup->GetOpenedPage().utf8_string();
    shown = popup->ToText().utf8_string();
    linksToTheTopic = FindLinkCell(popup->GetInternalRepresentation(), "topic-2016.html") != nullptr;
    PumpUntil([] { return false; }, 200);
    const std::string png = (fs::temp_directory_path() / "help-smart-page-display-popup.png").string();
    if (SaveWindowPng(*popup->GetParent(), png)) testsupport::KeepPicture(png);
    static_cast<wxPopupTransientWindow*>(popup->GetParent())->Dismiss();
    PressCancel(box);
  });
  EXPECT_FALSE(ShowPreferencesSheet(nullptr));
  EXPECT_NE(page.find("page-display.html"), std::string::npos) << page;
  EXPECT_NE(shown.find("sets how numbers are written in the reports"), std::string::npos) << shown;
  EXPECT_TRUE(linksToTheTopic);
  CloseHelpViewer();
}
