#include "ui/toolkit/dialogs/OoColorDialog.h"

#include "drawing/holder/GraphUiHook.h"
#include "ui/toolkit/desktop/WindowGraphUiHook.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/frame.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <optional>
#include <string>

namespace {

// The desktop's colour dialog is a dialog of GTK's own: its title, and
// Escape typed into it once it has shown for a while.
class EscapeTheColorDialog {
 public:
  EscapeTheColorDialog() {
    m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
      GtkWidget* dialog = nullptr;
      GList* toplevels = gtk_window_list_toplevels();
      for (GList* item = toplevels; item != nullptr; item = item->next) {
        auto* widget = static_cast<GtkWidget*>(item->data);
        if (GTK_IS_DIALOG(widget) && gtk_widget_get_mapped(widget)) dialog = widget;
      }
      g_list_free(toplevels);
      if (dialog == nullptr || ++m_ticks < 10 || m_typed) return;
      m_typed = true;
      const char* text = gtk_window_get_title(GTK_WINDOW(dialog));
      title = text != nullptr ? text : "";
      int x = 0;
      int y = 0;
      gdk_window_get_origin(gtk_widget_get_window(dialog), &x, &y);
      wxUIActionSimulator input;
      input.MouseMove(x + gtk_widget_get_allocated_width(dialog) / 2, y + 10);
      PumpUntil([] { return false; }, 100);
      input.Char(WXK_ESCAPE);
    });
    m_timer.Start(50);
  }
  ~EscapeTheColorDialog() { m_timer.Stop(); }
  EscapeTheColorDialog(const EscapeTheColorDialog&) = delete;
  EscapeTheColorDialog& operator=(const EscapeTheColorDialog&) = delete;

  std::string title;

 private:
  wxTimer m_timer;
  int m_ticks = 0;
  bool m_typed = false;
};

TEST(OoColorDialog, ChooseColorForTitlesTheDialogAndEscapeKeepsTheColour) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Owner", wxPoint(0, 0), wxSize(400, 300));
  frame->Show();
  PumpUntil([frame] { return frame->IsShownOnScreen(); });
  InstallWindowGraphUiHook();
  std::optional<OoColor> chosen;
  std::string title;
  {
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
  PumpUntil([] { return false; }, 50);
}

}  // namespace
