/*
 * Runs a content dialog inside a wxDialog and adds the buttons, menu row and help around it.
 * RunModal makes the box, binds its events, has InitLayout build and centre it, and blocks until
 * EndDialog supplies a result. Layout creates the content's window if needed, rebuilds the button
 * row and sizes the box from both. The content, the button slots and the menu button all refer to
 * windows inside the box, so they are released or cleared whenever the box goes. The same object
 * can then be run again with a new box.
 */
#include "ui/toolkit/dialogs/OoFrameDialog.h"

#include "foundation/runtime/DisplayMetrics.h"
#include "foundation/values/OoValue.h"
#include "preferences/groups/OoFontPrefs.h"
#include "ui/toolkit/desktop/FontRecords.h"
#include "ui/toolkit/desktop/HelpTopics.h"
#include "ui/toolkit/controls/OoControlFactory.h"
#include "ui/toolkit/dialogs/OoDialog.h"
#include "ui/toolkit/menus/OoMenu.h"
#include "ui/toolkit/desktop/OoShellServices.h"
#include "ui/toolkit/windows/OoWnd.h"
#include "ui/toolkit/controls/PlainWindows.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <utility>

namespace {

constexpr int kMinButtonWidth = 60;
// Less than the row height, which leaves 5 units free below the buttons.
constexpr int kButtonHeight = 25;
constexpr int kButtonGap = 5;
constexpr int kRowHeight = 30;

// The standard buttons of a set: count, first caption position, Help.
struct ButtonRow {
  int count;
  // Index into both the captions and the ids; the set's buttons are the count positions from here
  // on.
  int first;
  bool help;
};

// Help is not part of the count. Set 5 takes positions 2, 3 and 4 (Yes, No, Cancel) and adds Help,
// which fills the four button slots; a larger set would need more slots, and first + count must
// stay within the five captions.
ButtonRow RowOf(int buttonSet) {
  switch (buttonSet) {
    case -1:
      return {2, 0, false};
    case 0:
      return {1, 0, false};
    case 1:
      return {1, 0, true};
    case 2:
      return {1, 1, true};
    case 3:
      return {2, 0, true};
    case 4:
      return {2, 2, true};
    case 5:
      return {3, 2, true};
    case 6:
      return {0, 0, false};
    default:
      return {1, 0, true};
  }
}

// Control id of the button at caption position p.
int ButtonIdAt(int position) {
  // Cancel appears twice so that Yes, No, Cancel is an unbroken run as well as OK, Cancel. The
  // position is not checked and must be 0 to 4.
  static const int kIds[5] = {1, 2, 6, 7, 2};
  return kIds[position];
}

int MenuRowHeight() {
  // The metric is negative on a platform that does not supply it, hence the fixed height.
  const int height = wxSystemSettings::GetMetric(wxSYS_MENU_Y);
  return height > 0 ? height : 20;
}

}  // namespace

OoFrameDialog::OoFrameDialog(wxWindow* parent, std::string title, int buttonSet, std::vector<std::string> buttonTitles)
    : m_parent(parent), m_title(std::move(title)), m_buttonTitles(std::move(buttonTitles)), m_buttonSet(buttonSet) {}

OoFrameDialog::~OoFrameDialog() {
  // Before the box, which would delete its child windows itself and leave the slots pointing at
  // them.
  DestroyButtons();
  if (m_box != nullptr) m_box->Destroy();
}

void OoFrameDialog::SetContent(OoDialog* content) {
  m_content = content;
  // Without a box there is nothing to arrange yet; RunModal lays the content out later.
  if (m_box != nullptr) Layout();
}

void OoFrameDialog::SetMenu(std::shared_ptr<OoMenu> menu, std::string menuTitle) {
  m_menu = std::move(menu);
  m_menuTitle = std::move(menuTitle);
}

OoWnd* OoFrameDialog::GetButton(int index) const { return index >= 0 && index < 4 ? m_buttons[index] : nullptr; }

int OoFrameDialog::RunModal() {
  OoShellServices* services = GetShellServices();
  // The earlier state is kept and put back at the end, so a box opened from another box does not
  // switch the handler on too early.
  const bool before = services != nullptr ? services->EnableKeyHandler(false) : true;
  wxWindow* parent = m_parent != nullptr ? m_parent : GetActiveOrMainWindow();
  m_box = new wxDialog(parent, wxID_ANY, wxString::FromUTF8(m_title.empty() ? std::string(" ") : m_title),
                       wxDefaultPosition, wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
  m_ended = false;
  m_box->Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
    const auto* source = dynamic_cast<const wxWindow*>(event.GetEventObject());
    // Button events travel up from nested windows. Only direct children of the box count here, so
    // a button inside the content that also has id 1 or 2 does not end the box.
    switch (source != nullptr && source->GetParent() == m_box ? ControlIdOf(source) : 0) {
      case 1:
        OnOK();
        break;
      case 2:
        OnCancel();
        break;
      case 6:
        EndDialog(6);
        break;
      case 7:
        EndDialog(7);
        break;
      case kFrameHelpButtonId:
        ShowHelp();
        break;
      default:
        event.Skip();
    }
  });
  m_box->Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
    // A close that cannot be refused goes on to the default handling; any other close is treated
    // as Cancel, which the content may turn down.
    if (!event.CanVeto()) {
      event.Skip();
      return;
    }
    OnCancel();
  });
  m_box->Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_ESCAPE) {
      OnCancel();
      return;
    }
    // Without a help id the key is passed on, whereas the Help button then opens the contents.
    if (event.GetKeyCode() == WXK_F1 && m_helpId != 0) {
      ShowHelp();
      return;
    }
    event.Skip();
  });
  m_box->Bind(
      wxEVT_MENU,
      [this](wxCommandEvent& event) {
        if (m_menu != nullptr) m_menu->OnCommandRange(event.GetId());
      },
      kFrameMenuFirstCommand, kFrameMenuLastCommand);
  m_box->Bind(
      wxEVT_UPDATE_UI,
      [this](wxUpdateUIEvent& event) {
        if (m_menu == nullptr) {
          event.Enable(false);
          return;
        }
        m_menu->UpdateCommandUI(event);
      },
      kFrameMenuFirstCommand, kFrameMenuLastCommand);
  InitLayout();
  if (m_onShown) {
    // Queued before ShowModal blocks, so it runs from the modal loop. The box is checked again
    // because the run may have ended by then.
    wxTheApp->CallAfter([this] {
      if (m_box != nullptr && m_onShown) m_onShown(*this);
    });
  }
  const int result = m_box->ShowModal();
  // Buttons and content are let go while their parent box still exists; afterwards their pointers
  // would refer to windows deleted with it.
  DestroyButtons();
  if (m_content != nullptr) m_content->ReleaseWindow();
  m_box->Destroy();
  m_box = nullptr;
  // It was a child of the box; clearing it makes InitLayout create a new one on the next run.
  m_menuButton = nullptr;
  if (services != nullptr) services->EnableKeyHandler(before);
  return result;
}

void OoFrameDialog::InitLayout() {
  if (m_box == nullptr) return;
  m_box->SetTitle(wxString::FromUTF8(m_title));
  if (m_menu != nullptr && m_menuButton == nullptr) {
    auto* button = new wxButton(m_box, wxID_ANY, wxString::FromUTF8(m_menuTitle.empty() ? " " : m_menuTitle),
                                wxPoint(0, 0), wxSize(-1, MenuRowHeight()), wxBU_EXACTFIT);
    button->Bind(wxEVT_BUTTON, [this, button](wxCommandEvent&) {
      if (m_menu == nullptr) return;
      // The popup belongs to this handler. PopupMenu returns when the menu has closed, so it can
      // be deleted right after.
      wxMenu* popup = m_menu->CreatePopup();
      m_box->PopupMenu(popup, button->GetPosition() + wxPoint(0, button->GetSize().GetHeight()));
      delete popup;
    });
    m_menuButton = button;
  }
  // Follows the menu button, whose presence adds a row to the height, and precedes the centring,
  // which needs the final size.
  Layout();
  CenterOnParent();
}

void OoFrameDialog::DestroyButtons() {
  for (OoWnd*& button : m_buttons) {
    if (button == nullptr) continue;
    // The window owns its object: destroying it deletes both.
    button->Destroy();
    button = nullptr;
  }
}

void OoFrameDialog::Layout() {
  if (m_content == nullptr || m_box == nullptr) return;
  if (m_content->GetWindow() == nullptr) {
    m_content->SetOwner(m_box);
    if (!m_content->CreateModeless()) return;
  }
  wxWindow* content = m_content->GetWindow();
  const wxSize size = content->GetSize();
  const int width = size.GetWidth();
  const int height = size.GetHeight();
  // Starts at -1, so the first completed layout counts as 0.
  ++m_layoutCount;

  const ButtonRow row = RowOf(m_buttonSet);
  // Fills up from the end of the caller's list: a single title "Go" gives "Go", "Cancel", "&Yes",
  // "&No", "Cancel".
  for (std::size_t i = m_buttonTitles.size(); i < 5; ++i) m_buttonTitles.emplace_back(kFrameButtonCaptions[i]);
  DestroyButtons();

  int widths[4] = {0, 0, 0, 0};
  int made = 0;
  int total = 0;
  OoControlFactory& factory = OoControlFactory::SecondInstance();
  auto makeButton = [&](int id, const std::string& caption) {
    OoWnd* button = factory.CreateButton(m_box, id, caption, true);
    if (button == nullptr) return;
    if (button->CreateWnd(nullptr) == 0) {
      delete button;  // no window took it over
      return;
    }
    // The slot is filled first because SetButtonTitle finds the button through its index. A button
    // that could not be made takes no slot, so the used slots stay contiguous.
    m_buttons[made] = button;
    const OoSize extent = SetButtonTitle(made, caption);
    widths[made] = std::max(extent.width, kMinButtonWidth);
    total += widths[made];
    ++made;
  };
  for (int i = 0; i < row.count; ++i) makeButton(ButtonIdAt(row.first + i), m_buttonTitles[row.first + i]);
  if (row.count > 0 && row.help) makeButton(kFrameHelpButtonId, "Help");
  // OK, Cancel and Help at 60 each give 180 + 2 * 5 = 190. For content 150 wide the client becomes
  // 200, the row starts at (10 + 1) / 2 = 5, and the buttons lie at 5, 70 and 135.
  total += kButtonGap * row.count;

  const int menuHeight = m_menuButton != nullptr ? MenuRowHeight() : 0;
  int clientWidth = width;
  int clientHeight = height;
  if (row.count > 0) {
    clientWidth = std::max(width, total + 10);
    clientHeight = height + kRowHeight;
  }
  clientHeight += menuHeight;
  m_box->SetClientSize(clientWidth, clientHeight);
  content->Move(0, menuHeight);
  if (m_menuButton != nullptr) m_menuButton->Move(0, 0);

  if (row.count > 0) {
    int x = ((clientWidth - total) + 1) / 2;
    for (int i = 0; i < made; ++i) {
      m_buttons[i]->SetBounds(OoRect{x, menuHeight + height, x + widths[i], menuHeight + height + kButtonHeight},
                              false);
      x += widths[i] + kButtonGap;
    }
    // Place 0 is also the fallback for a negative place or one beyond the buttons made; the slot
    // can still be empty if none was made.
    const int focused = m_defaultButton > 0 && m_defaultButton < made ? m_defaultButton : 0;
    if (m_buttons[focused] != nullptr && m_buttons[focused]->GetPeer() != nullptr)
      m_buttons[focused]->GetPeer()->SetFocus();
  }
  content->Show();
}

OoSize OoFrameDialog::SetButtonTitle(int index, const std::string& caption) {
  OoWnd* button = GetButton(index);
  if (button == nullptr || button->GetPeer() == nullptr) return OoSize{0, 0};
  const OoFontSpec& font = GetControlFont();
  // Set before measuring, since GetTextExtent uses the window's current font.
  button->GetPeer()->SetFont(ToWxFont(font));
  button->SetValue(OoPropertyKey("titl"), OoValue(caption));
  const wxSize extent = button->GetPeer()->GetTextExtent(wxString::FromUTF8(caption));
  return OoSize{extent.GetWidth(), extent.GetHeight()};
}

void OoFrameDialog::SetButtonsEnabled(bool enable, bool exceptCancel) {
  for (OoWnd* button : m_buttons) {
    if (button == nullptr || button->GetPeer() == nullptr) continue;
    // Found by id, because Cancel's place in the row depends on the button set.
    if (exceptCancel && ControlIdOf(button->GetPeer()) == 2) continue;
    button->GetPeer()->Enable(enable);
  }
}

void OoFrameDialog::CenterOnParent() {
  if (m_box == nullptr) return;
  const OoRect screen = GetVirtualScreenRect();
  // The reference is the parent's top-level window: a child given as the
  // parent may lie anywhere, even outside the screen.
  wxWindow* parent = m_box->GetParent() != nullptr ? wxGetTopLevelParent(m_box->GetParent()) : nullptr;
  wxRect reference =
      parent != nullptr ? parent->GetScreenRect() : wxRect(screen.left, screen.top, screen.Width(), screen.Height());
  const wxSize size = m_box->GetSize();
  // A box 400 wide over a parent at x = 100 and 1000 wide goes to 100 + 300 = 400. A box larger
  // than its parent gets a negative offset and overhangs on both sides.
  int x = reference.x + (reference.width - size.GetWidth()) / 2;
  int y = reference.y + (reference.height - size.GetHeight()) / 2;
  if (x < screen.left) x = screen.left + 5;
  if (y + size.GetHeight() > screen.Height() - 20) y = screen.Height() - 75;
  // A top edge above the screen comes down to it, where the title bar can
  // be reached.
  if (y < screen.top) y = screen.top;
  m_box->Move(x, y);
  m_box->Refresh();
}

void OoFrameDialog::OnOK() {
  // A refusal leaves the box open; a box without content has nobody to ask and ends at once.
  if (m_content == nullptr || m_content->CanAcceptOK()) EndDialog(1);
}

void OoFrameDialog::OnCancel() {
  if (m_content == nullptr || m_content->Validate(2)) EndDialog(2);
}

void OoFrameDialog::EndDialog(int result) {
  if (m_box == nullptr || m_ended) return;
  // Set before EndModal, so a second command arriving while the box closes cannot replace the
  // first result.
  m_ended = true;
  if (m_box->IsModal()) m_box->EndModal(result);
}

void OoFrameDialog::ShowHelp() {
  if (m_helpId != 0) {
    ShowPopupHelp(m_helpId);
  } else {
    ShowHelpContents();
  }
}
