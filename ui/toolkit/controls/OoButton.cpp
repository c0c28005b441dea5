/*
 * Moves a button's value between the cache and the native control, with the style's button type
 * choosing the radio, check box or push button path. A push button has no lasting state in the
 * native control, so the mouse handlers and WriteToWindow keep it in m_pushed, from which reads
 * are answered.
 */
#include "ui/toolkit/controls/OoButton.h"

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/window.h>

#include <cstdint>

#ifdef VQ10_HAVE_GTK
#include <gtk/gtk.h>
#endif

namespace {
constexpr std::int32_t kPushedState = 4;

// A push button given a pushed value is drawn pressed until it is given 0
// (the tool pages mark the button of what is shown so).
void DrawPushed(wxWindow* peer, bool pushed) {
#ifdef VQ10_HAVE_GTK
  GtkWidget* widget = peer != nullptr ? peer->GetHandle() : nullptr;
  if (widget == nullptr) return;
  // FALSE adds the flag to the states already set on the widget instead of replacing them.
  if (pushed)
    gtk_widget_set_state_flags(widget, GTK_STATE_FLAG_CHECKED, FALSE);
  else
    gtk_widget_unset_state_flags(widget, GTK_STATE_FLAG_CHECKED);
#else
  (void)peer;
  (void)pushed;
#endif
}
}  // namespace

OoButton::OoButton(wxWindow* parent, int controlId, const std::string& text, bool passKillFocus)
    : OoControl(parent, controlId), m_passKillFocus(passKillFocus) {
  Spec().className = "BUTTON";
  Spec().text = text;
}

void OoButton::OnAttached() {
  wxWindow* peer = GetPeer();
  // The handlers below capture this, so the OoButton has to live as long as its peer delivers
  // events.
  if (peer == nullptr) return;
  // Without passKillFocus the button keeps its losing of the focus to itself.
  peer->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
    if (m_passKillFocus) event.Skip();
  });
  peer->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
    m_pushed = true;
    // Skipping lets the native button handle the press too; without it no click would follow.
    event.Skip();
  });
  peer->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& event) {
    m_pushed = false;
    event.Skip();
  });
}

bool OoButton::SetValue(const OoPropertyKey& key, const OoValue& value) {
  if (IsRadio() && key.id == 0 && key.tag == 0) {
    ValueCache() = value;
    return WriteToWindow();
  }
  return OoControl::SetValue(key, value);
}

bool OoButton::ReadFromWindow() {
  wxWindow* peer = GetPeer();
  if (IsRadio()) {
    const auto* radio = dynamic_cast<wxRadioButton*>(peer);
    // An unchecked button must not overwrite what the checked one stored. With ids 101 and 102 on
    // one variable and 102 checked, reading both in either order leaves 102.
    if (radio != nullptr && radio->GetValue()) ValueCache() = static_cast<std::int32_t>(GetControlId());
  } else if (IsCheckBox()) {
    const auto* check = dynamic_cast<wxCheckBox*>(peer);
    // A peer that is missing or is no check box reads as 0.
    ValueCache() = static_cast<std::int32_t>(check != nullptr && check->GetValue() ? 1 : 0);
  } else {
    ValueCache() = m_pushed ? kPushedState : 0;
  }
  return true;
}

bool OoButton::WriteToWindow() {
  wxWindow* peer = GetPeer();
  if (IsRadio()) {
    // A radio button is unchecked by checking another of its group.
    if (auto* radio = dynamic_cast<wxRadioButton*>(peer); radio != nullptr && GetValueCache().ToInt() == GetControlId())
      radio->SetValue(true);
  } else if (IsCheckBox()) {
    if (auto* check = dynamic_cast<wxCheckBox*>(peer)) check->SetValue(GetValueCache().ToInt() != 0);
  } else {
    // Only zero or nonzero is kept: a written 1 reads back as 4 until a mouse release clears it.
    m_pushed = GetValueCache().ToInt() != 0;
    DrawPushed(peer, m_pushed);
  }
  return true;
}

// ReadFromWindow answers true here for every button type, so code 0 alone decides the result.
bool OoButton::OnReflectedCommand(int code) { return code == 0 && ReadFromWindow(); }
