/*
 * Shows a window's tooltip through a label built in advance and hung on its GTK widget as object
 * data. LimitTooltipWidth measures the text, builds the label and stores it; the query handler
 * then hands that label to GTK whenever a tooltip is due. The label is a snapshot, so a tooltip
 * text changed later appears only after LimitTooltipWidth is called again.
 */
#include "ui/toolkit/controls/TooltipWidth.h"

#include <gtk/gtk.h>
#include <wx/window.h>

namespace {

const char* const kLabelKey = "vq10-tooltip-label";

// The window's own label takes the place of the desktop's tooltip text.
gboolean QueryTooltip(GtkWidget* widget, gint, gint, gboolean, GtkTooltip* tooltip, gpointer) {
  auto* label = static_cast<GtkWidget*>(g_object_get_data(G_OBJECT(widget), kLabelKey));
  if (label == nullptr) return FALSE;
  gtk_tooltip_set_custom(tooltip, label);
  return TRUE;
}

GtkWidget* TooltipWidgetOf(wxWindow* window) { return window != nullptr ? window->GetConnectWidget() : nullptr; }

}  // namespace

void LimitTooltipWidth(wxWindow* window, int width) {
  GtkWidget* widget = TooltipWidgetOf(window);
  if (widget == nullptr || width <= 0) return;
  const wxString text = window->GetToolTipText();
  if (text.empty()) return;
  const wxScopedCharBuffer utf8 = text.utf8_str();
  GtkWidget* label = gtk_label_new(utf8.data());
  // A new label has a floating reference; sinking it makes it ours, and the widget's data slot
  // releases it.
  g_object_ref_sink(label);
  gtk_label_set_line_wrap(GTK_LABEL(label), TRUE);
  // A wrapping label asks for its whole text's width unless told otherwise:
  // the size request alone sets its width.
  gtk_label_set_max_width_chars(GTK_LABEL(label), 1);
  // This layout has no width set, so it measures the text unwrapped. With a limit of 600, a text
  // of 900 pixels gets 600 and one of 250 keeps 250.
  PangoLayout* layout = gtk_widget_create_pango_layout(label, utf8.data());
  int textWidth = 0;
  int textHeight = 0;
  pango_layout_get_pixel_size(layout, &textWidth, &textHeight);
  g_object_unref(layout);
  gtk_widget_set_size_request(label, textWidth > width ? width : textWidth, -1);
  gtk_widget_show(label);
  // Must be read before the new label is stored: an earlier label means the handler is already
  // connected, and connecting again would run it twice per query.
  const bool connected = g_object_get_data(G_OBJECT(widget), kLabelKey) != nullptr;
  g_object_set_data_full(G_OBJECT(widget), kLabelKey, label, g_object_unref);
  if (!connected) g_signal_connect(widget, "query-tooltip", G_CALLBACK(QueryTooltip), nullptr);
  gtk_widget_set_has_tooltip(widget, TRUE);
}

int TooltipLabelWidth(wxWindow* window) {
  GtkWidget* widget = TooltipWidgetOf(window);
  if (widget == nullptr) return 0;
  auto* label = static_cast<GtkWidget*>(g_object_get_data(G_OBJECT(widget), kLabelKey));
  if (label == nullptr) return 0;
  int width = 0;
  gtk_widget_get_size_request(label, &width, nullptr);
  return width;
}
