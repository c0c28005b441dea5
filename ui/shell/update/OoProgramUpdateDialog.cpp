/*
 * Builds the update box, turns the release notes into formatted runs and lays the controls out
 * again on each resize. NotesRuns splits the text and AppendNotesLine formats one line;
 * AttachControls hands the result to the notes control and then calls OnResize for the first
 * layout. OnResize needs both the buttons and the notes control, so it must come after their
 * creation.
 */
#include "ui/shell/update/OoProgramUpdateDialog.h"

#include "preferences/groups/OoCustDataPrefs.h"
#include "ui/shell/start/OoAboutData.h"
#include "preferences/groups/RememberedOptions.h"
#include "ui/toolkit/windows/OoWindow.h"
#include "ui/toolkit/controls/PlainWindows.h"
#include "ui/toolkit/desktop/ResourceLoaders.h"

#include <boost/algorithm/string/predicate.hpp>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <regex>

namespace {

// The margins of the layout in pixels.
constexpr int kLeft = 12;
constexpr int kRight = 13;
constexpr int kTop = 5;
constexpr int kBottom = 5;
constexpr int kGap = 5;

OoDialogTemplate UpdateDialogTemplate() {
  OoDialogTemplate layout;
  layout.title = "Update Available";
  layout.fontFace = "MS Shell Dlg";
  layout.fontSize = 8;
  layout.width = 350;
  layout.height = 236;
  return layout;
}

}  // namespace

// With a base of 8 points, "# News" becomes bold "News" at 18 points, "## News" at 13 and "###
// News" at 8. The emptiness test looks at the line before "\r" is removed, so a line holding just
// "\r" still yields a "\n" run and shows as a blank line.
std::vector<OoNotesRun> AppendNotesLine(const std::string& line, int basePoints) {
  std::string rest;
  for (const char c : line)
    if (c != '\r') rest += c;
  if (line.empty()) return {};
  OoNotesRun format;
  format.points = basePoints;
  if (!rest.empty() && rest[0] == '#') {
    format.bold = true;
    std::size_t hashes = 0;
    while (hashes < rest.size() && rest[hashes] == '#') ++hashes;
    if (hashes == 1) format.points += 10;
    if (hashes == 2) format.points += 5;
    std::size_t start = hashes;
    while (start < rest.size() && std::isspace(static_cast<unsigned char>(rest[start]))) ++start;
    rest.erase(0, start);
  }
  std::vector<OoNotesRun> runs;
  const auto add = [&runs, &format](const std::string& text, const std::string& link) {
    if (text.empty()) return;
    OoNotesRun run = format;
    run.text = text;
    run.link = link;
    runs.push_back(std::move(run));
  };
  // The link text may hold word characters and spaces only, so "[v1.2](address)" stays plain text.
  // "See [notes](address) now" gives the runs "See ", "notes" with the link, and " now\n".
  static const std::regex linkPattern(R"(\[([\w\s]+)\]\((.*?)\))", std::regex::icase | std::regex::ECMAScript);
  std::smatch match;
  if (std::regex_search(rest, match, linkPattern)) {
    add(match.prefix().str(), {});
    add(match[1].str(), match[2].str());
    // match holds iterators into rest, so it must not be used after this assignment.
    rest = match.suffix().str();
  }
  add(rest + "\n", {});
  return runs;
}

std::vector<OoNotesRun> NotesRuns(const std::string& notes, int basePoints) {
  std::vector<OoNotesRun> runs;
  std::size_t start = 0;
  // The bound includes the end, so text after the last "\n" is handled even when it is empty; that
  // empty line then adds no run.
  while (start <= notes.size()) {
    const std::size_t end = notes.find('\n', start);
    const std::string line = notes.substr(start, end == std::string::npos ? std::string::npos : end - start);
    for (OoNotesRun& run : AppendNotesLine(line, basePoints)) runs.push_back(std::move(run));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return runs;
}

bool IsOpenableNotesLink(const std::string& address) {
  for (const char* scheme : {"http://", "https://"})
    if (boost::algorithm::istarts_with(address, scheme) && address.size() > std::strlen(scheme)) return true;
  return false;
}

OoProgramUpdateDialog::OoProgramUpdateDialog(wxWindow* parent, std::string notes, bool canInstall)
    : OoDialog(parent, UpdateDialogTemplate()), m_notes(std::move(notes)), m_canInstall(canInstall) {}

void OoProgramUpdateDialog::AttachControls() {
  OoDialog::AttachControls();
  wxWindow* panel = GetWindow();
  if (panel == nullptr) return;
  SetTopLevelIcon(panel, kProgramIconId);
  OoControlFactory& factory = OoDialogControlFactory::Instance(this);
  m_buttons.clear();
  const std::pair<int, const char*> buttons[] = {
      {kInstallButton, "Install Update"}, {kLaterButton, "Later"}, {kDisableButton, "Disable Update Check"}};
  for (const auto& [id, text] : buttons) {
    OoWnd* button = factory.CreateButton(panel, id, text);
    OoWindowSpec spec = button->GetSpec();
    spec.id = id;
    spec.text = text;
    // A provisional size; OnResize replaces it with one measured from the button's content.
    spec.rect = OoRect{0, 0, 100, 24};
    // A button whose window cannot be created is dropped, and the remaining ones are still set up.
    if (button->CreateWnd(&spec) == 0) {
      delete button;
      continue;
    }
    if (id == kInstallButton && !m_canInstall) button->SetValue(OoPropertyKey("enab"), OoValue(0));
    m_buttons.push_back(button);
    controls.push_back(button);
  }
  m_notesControl = new OoNotesControl(panel, kNotesControl);
  OoWindowSpec spec = m_notesControl->GetSpec();
  spec.rect = OoRect{kLeft, kTop, 200, 200};
  if (m_notesControl->CreateWnd(&spec) == 0) {
    delete m_notesControl;
    m_notesControl = nullptr;
  } else {
    m_notesControl->SetLinkHandler([](const std::string& address) {
      if (IsOpenableNotesLink(address)) OpenHyperlink(address);
    });
    m_notesControl->SetRuns(NotesRuns(m_notes, m_notesControl->GetBasePoints()));
  }
  const OoSize minimum = GetMinTrackSize();
  OnResize(OoRect{0, 0, minimum.width, minimum.height});
}

// Heights are measured first because the row takes the tallest button, at least 20 pixels, and the
// notes get what is left. In a 700 by 500 client area with a row of 24, the row starts at 471 and
// the notes end at 466.
bool OoProgramUpdateDialog::OnResize(const OoRect& client) {
  if (m_buttons.empty() || m_notesControl == nullptr) return false;
  int rowHeight = 20;
  std::vector<OoSize> sizes;
  for (OoWnd* button : m_buttons) {
    const OoSize size = ContentSizeOf(*button);
    sizes.push_back(size);
    rowHeight = std::max(rowHeight, size.height);
  }
  m_notesControl->SetBounds(OoRect{kLeft, kTop, client.Width() - kRight, client.Height() - kBottom - kGap - rowHeight},
                            true);
  const int top = client.Height() - kBottom - rowHeight;
  int right = client.Width() - kRight;
  // The install button goes to the left edge; the others are placed from the right edge inwards in
  // list order, so "Later" is outermost. If it is 60 wide in a 700 pixel area, it spans 627 to 687
  // and the next button ends at 622.
  for (std::size_t i = 0; i < m_buttons.size(); ++i) {
    const OoSize& size = sizes[i];
    if (m_buttons[i]->GetControlId() == kInstallButton) {
      m_buttons[i]->SetBounds(OoRect{kLeft, top, kLeft + size.width, top + rowHeight}, true);
    } else {
      m_buttons[i]->SetBounds(OoRect{right - size.width, top, right, top + rowHeight}, true);
      right -= size.width + kGap;
    }
  }
  return true;
}

void OoProgramUpdateDialog::OnChildNotify(int controlId, int code) {
  OoDialog::OnChildNotify(controlId, code);
  if (controlId != kDisableButton || code != kNotifyClicked) return;
  OoCustDataPrefs& prefs = GetCustDataPrefs();
  prefs.SetValue(OoCustDataPrefs::kCheckForUpdates, OoValue(0));
  // The preference is saved before the dialog ends, so the choice is already stored when DoModal
  // returns.
  SaveRememberedOptions(prefs);
  EndDialog(kDisabledResult);
}
