/*
 * Shows the point information broadcast by a graph view as lines of text and sizes the page to
 * them. OnMessage passes the information to ShowPointInfo, which picks and formats the rows,
 * measures the longest line, fits the page and then sets the text. The text, line count and fitted
 * size are kept in members, so they stay readable even without a text control.
 */
#include "ui/views/design/factors_tool/OoFlagWindow.h"

#include "design/object/OoDesign.h"
#include "foundation/values/OoValue.h"
#include "drawing/elements/OoFlagInfo.h"
#include "ui/toolkit/desktop/FontRecords.h"
#include "ui/toolkit/controls/OoControlFactory.h"
#include "ui/toolkit/windows/OoWindow.h"
#include "ui/toolkit/windows/OoWnd.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kObservedKind = 1;
constexpr int kCoordinateKind = 12;
// The shortest line the page is measured for.
constexpr std::size_t kMinimumLineLength = 12;

// The row's value in its filter's format; a row without a filter in General.
std::string RowText(const OoFlagRow& row) {
  std::string out;
  if (row.filter) return FormatByFilter(row.filter, out, row.value);
  char text[64];
  std::snprintf(text, sizeof text, "%G", row.value);
  return text;
}

}  // namespace

OoFlagWindow::OoFlagWindow(wxWindow* parent, bool small, OoToolbox* palette)
    : OoToolDialog(parent, kToolPageTemplate), m_palette(palette), m_small(small ? 1 : 0) {}

void OoFlagWindow::AttachControls() {
  OoToolDialog::AttachControls();
  wxWindow* page = GetWindow();
  if (page == nullptr) return;
  OoControlFactory& factory = OoDialogControlFactory::Instance(this);
  OoWnd* text = factory.CreateStaticText(page, kCrosshairsTextId);
  OoWindowSpec spec = text->GetSpec();
  spec.id = kCrosshairsTextId;
  spec.text.clear();
  // On failure the control is deleted and m_textControl stays null, which is why each later use
  // tests it.
  if (text->CreateWnd(&spec) == 0) {
    delete text;
  } else {
    m_textControl = text;
    controls.push_back(text);
  }
  // A sample line gives the page its first width, with no height until rows arrive; a measured
  // width of 100 makes the page 125 wide.
  const OoSize measured = MeasureText(font, "95% SE Mean X.XXXXX");
  FitTo(PageWidthFor(measured.width), 0);
  if (m_textControl) m_textControl->SetValue(OoPropertyKey("show"), OoValue(1));
}

void OoFlagWindow::OnMessage(std::uint16_t id, void* parameter) {
  if (id == kMsgPointInfo && parameter != nullptr) {
    ShowPointInfo(*static_cast<const OoFlagInfo*>(parameter));
  } else if (id == kMsgPointerLeft) {
    SetText(" ");
  }
}

void OoFlagWindow::ShowPointInfo(const OoFlagInfo& info) {
  if (info.rows.empty()) {
    SetText(" ");
    return;
  }
  std::vector<std::string> observed;
  // Gathered ahead of the main loop so that the first observed row can show all the observed
  // values on one line.
  for (const auto& [key, row] : info.rows)
    if (key.kind == kObservedKind) observed.push_back(RowText(row));
  std::string lines;
  std::string longest;
  int count = 0;
  bool first = true;
  for (const auto& [key, row] : info.rows) {
    // On the Small page the first row in the map's order is taken whatever its kind.
    const bool taken = !m_small || key.kind == kCoordinateKind || key.kind == kObservedKind || first;
    first = false;
    if (!taken) continue;
    std::string text;
    if (key.kind == kObservedKind) {
      for (std::size_t i = 0; i < observed.size(); ++i) text += (i > 0 ? " " : "") + observed[i];
      // Emptied once used, so later observed rows get an empty text and are skipped below: values
      // 3.1 and 3.4 make a single line, 3.1 3.4, under the first observed row's label.
      observed.clear();
    } else {
      text = RowText(row);
    }
    if (text.empty()) continue;
    const std::string line = row.label + " " + text + "\n";
    lines += line;
    ++count;
    if (line.size() > longest.size()) longest = line;
  }
  // The longest line is measured without its line feed, at least 12 characters wide.
  if (!longest.empty() && longest.back() == '\n') longest.pop_back();
  // This also covers the case where no row gave any text: twelve blanks are measured for the
  // width, while the height becomes 0.
  if (longest.size() < kMinimumLineLength) longest.resize(kMinimumLineLength, ' ');
  const OoSize measured = MeasureText(font, longest);
  m_lineCount = count;
  FitTo(PageWidthFor(measured.width), count * measured.height);
  if (m_textControl) m_textControl->SetValue(OoPropertyKey("show"), OoValue(1));
  SetText(lines);
  // The palette is refitted last, once this page has its new size.
  if (m_palette) m_palette->FitToPages();
}

void OoFlagWindow::SetText(const std::string& text) {
  m_text = text;
  // A control takes its own keys: {0, 0} is its value.
  if (m_textControl) m_textControl->SetValue(OoPropertyKey(0, 0), OoValue(text));
}

void OoFlagWindow::FitTo(int width, int height) {
  m_fittedSize = OoSize{width, height};
  // The size is recorded above even when the page has no window to resize.
  if (OoWnd* page = OoWnd::FromPeer(GetWindow())) SizeWindowTo(*page, OoSize{width, height});
  if (m_textControl) m_textControl->SetBounds(OoRect{0, 0, width, height}, true);
}
