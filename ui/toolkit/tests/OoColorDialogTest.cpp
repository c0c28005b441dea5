/*
 * Opens the colour dialog through the installed hook and then directly, cancelling both times, to
 * check the title, the result and that the starting colour survives.
 */
#include "ui/toolkit/dialogs/OoColorDialog.h"

#include "drawing/holder/GraphUiHook.h"
#include "ui/toolkit/desktop/WindowGraphUiHook.h"
#include "ui/toolkit/tests/EscapeTheColorDialog.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <optional>
#include <string>

namespace {

TEST(OoColorDialog, ChooseColorForTitlesTheDialogAndEscapeKeepsTheColour) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Owner", wxPoint(0, 0), wxSize(400, 300));
  frame->Show();
  PumpUntil([frame] { return frame->IsShownOnScreen(); });
  InstallWindowGraphUiHook();
  std::optional<OoColor> chosen;
  std::string title;
  {
    // Lives only around one dialog, so its title is copied out before the scope ends.
    EscapeTheColorDialog escape;
    chosen = ChooseColorFor("Legend", OoColor(10, 20, 30), frame);
    title = escape.title;
  }
  RemoveWindowGraphUiHook();
  EXPECT_EQ(title, "Color of Legend");
  EXPECT_FALSE(chosen.has_value());

  OoColorDialog dialog(frame, "Color of Axis", OoColor(10, 20, 30));
  {
    EscapeTheColorDialog escape;
    EXPECT_EQ(dialog.DoModal(), 2);
    title = escape.title;
  }
  EXPECT_EQ(title, "Color of Axis");
  EXPECT_EQ(dialog.GetColor(), OoColor(10, 20, 30));
  frame->Destroy();
  // The condition never holds, so events are pumped until the limit of 50, giving the frame's
  // deferred deletion time to happen.
  PumpUntil([] { return false; }, 50);
}

}  // namespace
