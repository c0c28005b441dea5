#pragma once
// Answers to the printing dialogs for window tests: the Page Setup dialog
// accepted on a paper in landscape, the desktop's print dialog pressed once
// it has its printer, the program's jobs pointed at a PDF file, and what
// pdfinfo reads from that file.
#include "ui/toolkit/desktop/PageSetup.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/generic/prntdlgg.h>
#include <wx/gtk/print.h>
#include <wx/radiobox.h>

#include <cstdio>
#include <string>

// The output of a command.
inline std::string CommandOutput(const std::string& command) {
  std::string output;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return output;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
  ::pclose(pipe);
  return output;
}

// The page count pdfinfo reads from a PDF file; -1 when it reads none.
inline int PdfPageCount(const std::string& path) {
  const std::string info = CommandOutput("pdfinfo '" + path + "' 2>/dev/null");
  const std::size_t at = info.find("Pages:");
  return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

// Sends OK to the Page Setup dialog once it is shown, after choosing the
// paper and landscape on it.
inline void AcceptPageSetupWhenShown(const std::string& paper) {
  wxTheApp->CallAfter([paper] {
    wxGenericPageSetupDialog* dialog = nullptr;
    PumpUntil([&dialog] {
      for (wxWindow* window : wxTopLevelWindows)
        if (auto* shown = dynamic_cast<wxGenericPageSetupDialog*>(window); shown != nullptr && shown->IsModal())
          dialog = shown;
      return dialog != nullptr;
    });
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->m_paperTypeChoice, nullptr);
    const int paperAt = dialog->m_paperTypeChoice->FindString(wxString::FromUTF8(paper));
    ASSERT_NE(paperAt, wxNOT_FOUND);
    dialog->m_paperTypeChoice->SetSelection(paperAt);
    wxCommandEvent chosen(wxEVT_COMBOBOX, dialog->m_paperTypeChoice->GetId());
    chosen.SetEventObject(dialog->m_paperTypeChoice);
    chosen.SetInt(paperAt);
    dialog->m_paperTypeChoice->GetEventHandler()->ProcessEvent(chosen);
    dialog->m_orientationRadioBox->SetSelection(1);
    wxCommandEvent turned(wxEVT_RADIOBOX, dialog->m_orientationRadioBox->GetId());
    turned.SetEventObject(dialog->m_orientationRadioBox);
    turned.SetInt(1);
    dialog->m_orientationRadioBox->GetEventHandler()->ProcessEvent(turned);
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    ok.SetEventObject(dialog);
    dialog->GetEventHandler()->ProcessEvent(ok);
  });
}

// Presses Print on the desktop's print dialog once it has chosen its printer,
// Cancel when it has chosen none within five seconds; polled every 50 ms from
// the dialog's own loop.
inline gboolean PressPrintWhenReady(gpointer data) {
  int& polls = *static_cast<int*>(data);
  GList* windows = gtk_window_list_toplevels();
  GtkWidget* print = nullptr;
  GtkWidget* cancel = nullptr;
  for (GList* at = windows; at != nullptr; at = at->next) {
    auto* window = static_cast<GtkWidget*>(at->data);
    if (std::string(G_OBJECT_TYPE_NAME(window)) != "GtkPrintUnixDialog" || !gtk_widget_get_visible(window)) continue;
    print = gtk_dialog_get_widget_for_response(GTK_DIALOG(window), GTK_RESPONSE_OK);
    cancel = gtk_dialog_get_widget_for_response(GTK_DIALOG(window), GTK_RESPONSE_CANCEL);
  }
  g_list_free(windows);
  if (print != nullptr && gtk_widget_is_sensitive(print)) {
    gtk_button_clicked(GTK_BUTTON(print));
  } else if (++polls > 100 && cancel != nullptr) {
    gtk_button_clicked(GTK_BUTTON(cancel));
  } else {
    return G_SOURCE_CONTINUE;
  }
  return G_SOURCE_REMOVE;
}

// Presses Cancel on the desktop's print dialog once it is shown; polled every
// 50 ms from the dialog's own loop, for five seconds at most.
inline gboolean PressCancelWhenShown(gpointer data) {
  int& polls = *static_cast<int*>(data);
  GList* windows = gtk_window_list_toplevels();
  GtkWidget* cancel = nullptr;
  for (GList* at = windows; at != nullptr; at = at->next) {
    auto* window = static_cast<GtkWidget*>(at->data);
    if (std::string(G_OBJECT_TYPE_NAME(window)) != "GtkPrintUnixDialog" || !gtk_widget_get_visible(window)) continue;
    cancel = gtk_dialog_get_widget_for_response(GTK_DIALOG(window), GTK_RESPONSE_CANCEL);
  }
  g_list_free(windows);
  if (cancel != nullptr) {
    gtk_button_clicked(GTK_BUTTON(cancel));
    return G_SOURCE_REMOVE;
  }
  return ++polls > 100 ? G_SOURCE_REMOVE : G_SOURCE_CONTINUE;
}

// Points the program's print jobs at a PDF file on the print dialog's
// "Print to File" printer (the desktop prints to that printer only through its
// dialog).
inline void PrintIntoFile(const std::string& path) {
  // Only the file printer: no print server is asked.
  g_object_set(gtk_settings_get_default(), "gtk-print-backends", "file", nullptr);
  PrinterData().SetPrinterName("Print to File");
  auto* native = dynamic_cast<wxGtkPrintNativeData*>(PrinterData().GetNativeData());
  ASSERT_NE(native, nullptr);
  GtkPrintSettings* settings = native->GetPrintConfig();
  gtk_print_settings_set_printer(settings, "Print to File");
  gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_URI, ("file://" + path).c_str());
  gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
}
