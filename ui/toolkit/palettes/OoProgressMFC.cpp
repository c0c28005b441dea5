/*
 * Shows a progress window while a computation runs on the GUI thread. The computation reports
 * through SetFraction, which moves the bar and then pumps events; that is when the window repaints
 * and button presses are handled. A press only sets request flags, which the computation has to
 * look at itself. Other windows are disabled from ShowWindow until the destructor. If the panel
 * cannot be created the box pointer stays null, and the reporting methods then do nothing.
 */
#include "ui/toolkit/palettes/OoProgressMFC.h"

#include "drawing/dc/DCImp.h"
#include "drawing/dc/OoDC.h"
#include "drawing/dc/TextMeasurement.h"
#include "foundation/values/OoColor.h"
#include "preferences/groups/OoFontPrefs.h"
#include "preferences/store/OoRegistryPreferences.h"
#include "ui/toolkit/desktop/FontRecords.h"
#include "ui/toolkit/dialogs/OoDialog.h"
#include "ui/toolkit/windows/OoWindow.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/gauge.h>
#include <wx/settings.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstdio>

namespace {

const char* const kProfileSection = "Settings";
constexpr int kFirstWidth = 524;
constexpr int kFirstHeight = 216;
// Idle rounds of one pump, at most: a window that keeps asking for more idle
// time must not hold the computation.
constexpr int kIdleRounds = 100;

wxColour ToWx(OoColor color) { return wxColour(color.Red(), color.Green(), color.Blue()); }

wxRect ToWxRect(const OoRect& rect) { return wxRect(rect.left, rect.top, rect.Width(), rect.Height()); }

int EdgeMetric(wxSystemMetric metric) {
  const int size = wxSystemSettings::GetMetric(metric);
  // GetMetric answers -1 where the platform does not know the metric; 2 then keeps some padding
  // around the button text.
  return size > 0 ? size : 2;
}

std::string Formatted(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

// The client area: draws the display's texts; the bar and the button are its
// children.
class ProgressPanel : public OoWindow {
 public:
  ProgressPanel(OoProgressMFC& display, wxWindow* parent, const OoWindowSpec& spec)
      : OoWindow(parent, &spec), m_display(&display) {}
  // The panel's window can outlive the display, because destroying the box may be deferred. After
  // this call a late paint draws nothing instead of using a dead object.
  void Detach() { m_display = nullptr; }
  void Draw(OoDC& dc) override {
    if (m_display == nullptr) return;
    const OoSize size = GetClientSize();
    m_display->DrawTexts(dc, OoRect{0, 0, size.width, size.height});
  }

 private:
  OoProgressMFC* m_display;
};

OoProgressMFC::OoProgressMFC(wxWindow* owner) {
  // Measured before CreateWindow, whose Layout call uses both values.
  m_edgeX = EdgeMetric(wxSYS_EDGE_X);
  m_edgeY = EdgeMetric(wxSYS_EDGE_Y);
  CreateWindow(owner != nullptr ? owner : GetActiveOrMainWindow());
}

OoProgressMFC::~OoProgressMFC() {
  if (m_box == nullptr) return;
  if (m_closeLoop != nullptr) m_closeLoop->Exit();
  if (m_rememberPosition) {
    // Read while the box still exists and is on screen.
    const wxPoint place = m_box->GetPosition();
    OoRegistryPreferences::WriteInt(kProfileSection, "X", place.x);
    OoRegistryPreferences::WriteInt(kProfileSection, "Y", place.y);
  }
  if (m_ownerDisabled) {
    m_ownerDisabled = false;
    // The other windows are enabled again before the box is hidden; otherwise the system could
    // find no enabled window of this application to activate next.
    m_disabler.reset();
  }
  m_panel->Detach();
  m_box->Hide();
  m_box->Destroy();
  m_box = nullptr;
}

void OoProgressMFC::CreateWindow(wxWindow* owner) {
  m_font = GetControlFont();
  m_box = new wxDialog(owner, wxID_ANY, wxString::FromUTF8(m_title), wxPoint(0, 0), wxSize(kFirstWidth, kFirstHeight),
                       wxCAPTION);
  m_box->SetBackgroundColour(ToWx(SystemColor(kSysColorButtonFace)));
  OoWindowSpec spec;
  spec.style = kStyleChild | kStyleVisible;
  m_panel = new ProgressPanel(*this, m_box, spec);
  if (m_panel->CreateWnd(nullptr) == 0) {
    // Nothing has been shown or disabled yet, so panel and box can simply be taken down. The null
    // box marks the display as having no window.
    delete m_panel;
    m_panel = nullptr;
    m_box->Destroy();
    m_box = nullptr;
    return;
  }
  m_panel->SetBackground(SystemColor(kSysColorButtonFace));
  wxWindow* client = m_panel->GetPeer();
  // A wxGauge counts from 0, so it gets the length of the range; SetFraction subtracts m_rangeMin
  // and GetBarPosition adds it back.
  m_bar = new wxGauge(client, wxID_ANY, m_rangeMax - m_rangeMin, wxDefaultPosition, wxDefaultSize,
                      wxGA_HORIZONTAL | (m_smoothBar ? wxGA_SMOOTH : 0));
  m_button = new wxButton(client, wxID_ANY, wxString::FromUTF8(m_cancelText));
  m_button->SetFont(ToWxFont(m_font));
  m_button->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PressButton(); });
  m_box->Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
    // Without cancelling on offer the key goes on to the dialog's own handling.
    if (event.GetKeyCode() == WXK_ESCAPE && cancelEnabled_) {
      PressButton();
      return;
    }
    event.Skip();
  });
  // The window goes with its display, never on a close request: the close
  // box cancels, as the button does, while cancelling is offered.
  m_box->Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
    // A close that cannot be vetoed is left to the default handler.
    if (!event.CanVeto()) {
      event.Skip();
      return;
    }
    event.Veto();
    if (cancelEnabled_ && !cancelRequested_) PressButton();
  });
  // Sized before it is placed, since centring depends on the final size, and shown last.
  Layout();
  PlaceWindow();
  ShowWindow();
}

// Works downwards from the message: bar, percent line, elapsed line. It must run again after a
// change of the skip or cancel state, as the caption measured and the button's visibility depend
// on them.
void OoProgressMFC::Layout() {
  if (m_box == nullptr) return;
  const int lineHeight = MeasureTextInFont("M", m_font).height;
  const int left = m_margin;
  const int top = m_margin;
  const int bottom = top + m_messageLines * lineHeight;
  // With a text width of 400 and a margin of 10, left is 10 and right is 400; the client width
  // below becomes 390 + 20 = 410, leaving 10 on both sides.
  const int right = m_textWidth + left - m_margin;
  m_messageRect = OoRect{left, top, right, bottom};

  const OoSize caption = MeasureTextInFont((skipEnabled_ ? m_skipText : m_cancelText) + "  ", m_font);
  const int buttonWidth = caption.width + 4 * m_edgeX;
  // Also the height of the bar. A caption 16 high with edges of 2 gives 16 + 6 = 22.
  const int buttonHeight = caption.height + 3 * m_edgeY;

  const int barTop = bottom + m_margin + m_edgeY;
  m_bar->SetSize(wxRect(left, barTop, right - left, buttonHeight));
  const int belowBar = barTop + buttonHeight;
  m_percentRect = OoRect{left, belowBar + m_margin, right, belowBar + m_margin + buttonHeight - m_edgeY};
  m_elapsedRect = OoRect{left, m_percentRect.bottom, right, m_percentRect.bottom + m_percentRect.Height()};

  if (cancelEnabled_) {
    OoRect place;
    // The two edges are offset differently, which makes the button about three quarters of a
    // margin wider than buttonWidth. Its height is four thirds of the bar's.
    place.left = (left + right - m_margin / 2 - buttonWidth) / 2;
    place.right = (left + right + m_margin + buttonWidth) / 2;
    place.bottom = belowBar + (bottom - top) - m_margin;
    place.top = place.bottom - (4 * buttonHeight) / 3;
    m_button->SetSize(ToWxRect(place));
    m_button->Show();
  } else {
    m_button->SetSize(wxRect(0, 0, 0, 0));
    m_button->Hide();
  }
  const wxSize client(right - left + 2 * m_margin, 3 * m_margin + 2 * (bottom - top) + buttonHeight);
  m_box->SetClientSize(client);
  m_panel->GetPeer()->SetSize(client);
  m_panel->GetPeer()->Refresh();
}

void OoProgressMFC::PlaceWindow() {
  if (!m_rememberPosition) {
    m_box->Centre();
    return;
  }
  const int x = OoRegistryPreferences::ReadInt(kProfileSection, "X", -1);
  const int y = OoRegistryPreferences::ReadInt(kProfileSection, "Y", -1);
  const wxSize screen = wxGetDisplaySize();
  // A missing entry reads as -1 and so centres the box, as does a corner outside the display, for
  // instance after a change of resolution. Only the top left corner is tested.
  if (x < 0 || y < 0 || x >= screen.GetWidth() || y >= screen.GetHeight())
    m_box->Centre();
  else
    m_box->Move(x, y);
}

void OoProgressMFC::ShowWindow() {
  // A second pass would create another disabler while the first is still in force.
  if (m_box->IsShown()) return;
  m_box->Enable();
  m_box->ShowWithoutActivating();
  m_box->SetFocus();
  // A window holding the mouse would keep receiving its events, and the box's button could not be
  // clicked.
  if (wxWindow* holder = wxWindow::GetCapture()) holder->ReleaseMouse();
  // Disables the application's other top-level windows for as long as the object lives, so the
  // user cannot start other work from the event pumping.
  m_disabler = std::make_unique<wxWindowDisabler>(m_box);
  m_box->Enable();
  m_ownerDisabled = true;
}

bool OoProgressMFC::SetFraction(double fraction) {
  fraction = std::clamp(fraction, 0.0, 1.0);
  if (m_box == nullptr) return true;
  // For a range of 100 to 300 and a fraction of 0.25 the position is 150, the gauge shows 50 and
  // the text reads "25.0% done". Fractions of a step are cut off.
  const int position = static_cast<int>((m_rangeMax - m_rangeMin) * fraction + m_rangeMin);
  m_bar->SetValue(position - m_rangeMin);
  if (barHidden_) {
    m_percentText.clear();
    m_bar->Hide();
  } else {
    m_percentText = Formatted("%.1f%% done", fraction * 100.0);
  }
  PumpMessages();
  // The answer is true even after a cancel, so callers must ask for the request separately.
  return true;
}

void OoProgressMFC::PumpMessages() {
  if (m_box == nullptr) return;
  if (m_ownerDisabled) {
    wxWindow* focus = wxWindow::FindFocus();
    // Brings the focus back when it has left the box, so that Escape and the button keep working.
    if (focus == nullptr || (focus != m_box && !m_box->IsDescendant(focus))) m_box->SetFocus();
  }
  wxEventLoopBase* loop = wxEventLoopBase::GetActive();
  // Skipped when this is called from a handler that a yield is already running, since yields must
  // not nest.
  if (loop == nullptr || !loop->IsYielding()) {
    if (loop != nullptr)
      loop->YieldFor(wxEVT_CATEGORY_ALL);
    else
      wxYield();
  }
  for (int round = 0; round < kIdleRounds && wxTheApp->ProcessIdle(); ++round) {
  }
  if (m_panel != nullptr) m_panel->GetPeer()->Refresh();
}

void OoProgressMFC::SetMessage(const std::string& text) {
  // After a cancel further messages are dropped, so "Cancelling..." stays until ClearCancel.
  if (cancelRequested_ || m_box == nullptr) return;
  StoreMessage(text);
  m_panel->GetPeer()->Refresh();
}

void OoProgressMFC::SetElapsedSeconds(int seconds) {
  if (m_box == nullptr) return;
  m_elapsedText = std::to_string(static_cast<long>(seconds)) + " seconds";
  // Only marks the panel for repainting; the text appears when events are next handled.
  m_panel->GetPeer()->Refresh();
}

// Blocks in an event loop of its own until PressButton or the destructor ends it.
void OoProgressMFC::WaitForClose() {
  if (m_box == nullptr) return;
  SetButtonText("Ok");
  m_buttonId = kProgressCloseButtonId;
  m_waitingForClose = true;
  // An earlier cancel may have disabled the button, and without it the user could not end the
  // wait.
  m_button->Enable();
  m_button->Show();
  wxGUIEventLoop loop;
  m_closeLoop = &loop;
  loop.Run();
  // The loop lives on this stack frame, so the pointer must not outlast it.
  m_closeLoop = nullptr;
}

void OoProgressMFC::EnableSkip(bool enable) {
  // Stored before Layout, which picks the caption to measure by this flag.
  StoreSkipEnabled(enable);
  Layout();
  if (cancelEnabled_) SetButtonText(enable ? m_skipText : m_cancelText);
}

void OoProgressMFC::EnableCancel(bool enable) {
  StoreCancelEnabled(enable);
  Layout();
  if (enable) SetButtonText(m_cancelText);
}

void OoProgressMFC::HideBar(bool hide) {
  StoreBarHidden(hide);
  if (m_bar == nullptr) return;
  if (hide) {
    m_bar->Hide();
    // Run for its side effects: with the bar hidden it empties the percent text, and it pumps
    // events so the change shows.
    SetFraction(0.0);
  } else {
    m_bar->Show();
  }
}

void OoProgressMFC::ClearCancel() {
  cancelRequested_ = false;
  if (m_button == nullptr) return;
  m_button->Enable();
  SetButtonText(m_cancelText);
}

void OoProgressMFC::PressButton() {
  // Must come before the flag is set, because SetMessage ignores texts once a cancel is requested.
  SetMessage("Cancelling...");
  cancelRequested_ = true;
  // A skip raises both requests and leaves the button enabled, now offering to cancel. A plain
  // cancel disables it against a second press, except in the closing wait, where the press ends
  // the loop.
  if (skipEnabled_) {
    skipRequested_ = true;
    SetButtonText(m_cancelText);
  } else if (m_button != nullptr && !m_waitingForClose) {
    m_button->Disable();
  }
  if (m_waitingForClose && m_closeLoop != nullptr) m_closeLoop->Exit();
}

void OoProgressMFC::SetButtonText(const std::string& text) {
  if (m_button != nullptr) m_button->SetLabel(wxString::FromUTF8(text));
}

wxWindow* OoProgressMFC::GetWindow() const { return m_box; }

int OoProgressMFC::GetBarPosition() const { return m_bar != nullptr ? m_bar->GetValue() + m_rangeMin : 0; }

bool OoProgressMFC::IsBarShown() const { return m_bar != nullptr && m_bar->IsShown(); }

std::string OoProgressMFC::GetButtonText() const {
  return m_button != nullptr ? m_button->GetLabel().utf8_string() : std::string();
}

bool OoProgressMFC::IsButtonEnabled() const { return m_button != nullptr && m_button->IsEnabled(); }

bool OoProgressMFC::IsButtonShown() const { return m_button != nullptr && m_button->IsShown(); }

// Called by the panel's Draw. The text rectangles come from the last Layout; client serves only to
// fill the background, which has to precede the texts.
void OoProgressMFC::DrawTexts(OoDC& dc, const OoRect& client) const {
  DCImp& imp = dc.BackEnd();
  imp.FillRect(client, SystemColor(kSysColorButtonFace));
  dc.SetFont(m_font);
  imp.SetTextColor(SystemColor(kSysColorButtonText));
  dc.SetTextAlign(kAlignCenter, kAlignTop);
  imp.DrawText(GetMessage(), m_messageRect, true);
  imp.DrawText(m_elapsedText, m_elapsedRect, false);
  imp.DrawText(m_percentText, m_percentRect, false);
}

void InstallProgressWindow() {
  SetProgressReporterFactory([] { return std::make_unique<OoProgressMFC>(); });
  SetWaitCursorHooks({[] {
                        wxBeginBusyCursor();
                        // The token is a dummy, ignored on the way back: wxWidgets counts nested
                        // busy cursors itself, so begin and end calls only have to balance.
                        return std::intptr_t{0};
                      },
                      [](std::intptr_t) { wxEndBusyCursor(); }});
}
