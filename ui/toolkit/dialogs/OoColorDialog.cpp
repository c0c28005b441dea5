/*
 * Shows the desktop's colour chooser modally, with m_color carrying the colour both ways: it
 * presets the chooser and is overwritten only when the user accepts.
 */
#include "ui/toolkit/dialogs/OoColorDialog.h"

#include <wx/colordlg.h>

#include <utility>

namespace {
constexpr int kResultOk = 1;
constexpr int kResultCancel = 2;
}  // namespace

OoColorDialog::OoColorDialog(wxWindow* parent, std::string title, OoColor color)
    : m_title(std::move(title)), m_parent(parent), m_color(color) {}

int OoColorDialog::DoModal() {
  wxColourData data;
  data.SetChooseFull(true);
  // Without a colour nothing is preset, and the chooser starts from its own default.
  if (!m_color.IsNone()) data.SetColour(wxColour(m_color.Red(), m_color.Green(), m_color.Blue()));
  wxColourDialog dialog(m_parent, &data);
  dialog.SetTitle(wxString::FromUTF8(m_title));
  if (dialog.ShowModal() != wxID_OK) return kResultCancel;
  const wxColour chosen = dialog.GetColourData().GetColour();
  m_color = OoColor(chosen.Red(), chosen.Green(), chosen.Blue());
  return kResultOk;
}
