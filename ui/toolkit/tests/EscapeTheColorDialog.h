#pragma once
// The desktop's colour dialog is a dialog of GTK's own, out of reach of wx
// events: once it has shown for a while, EscapeTheColorDialog notes its
// title and types Escape into it, as a user closing it does.
#include "ui/toolkit/tests/ToolkitTestSupport.h"

#include <gtk/gtk.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <string>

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

  // The title of the dialog escaped; empty while none was.
  std::string title;

 private:
  wxTimer m_timer;
  int m_ticks = 0;
  bool m_typed = false;
};
