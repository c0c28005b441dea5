/*
 * Shows one study family at a time as a list under four painted tabs, with a wedge pointing from
 * the selected item to the right edge. The current family, m_studyType, decides the list's texts,
 * the tab order and which entry an item index means, so a change of family goes through
 * SelectStudyType, which refills the list and moves the pointer. The selection itself lives in the
 * list control and is read from there when needed. The pointer is computed ahead of painting and
 * kept in m_pointer and m_pointerRect; Draw only paints what was last computed. Most methods also
 * work when the list could not be made.
 */
#include "ui/views/build/window/OoCatalogWindow.h"

#include "builders/driver/DesignBuilderInterface.h"
#include "factors/vocabulary/DesignTypes.h"
#include "drawing/dc/DCImp.h"
#include "drawing/dc/OoDC.h"
#include "foundation/values/OoValue.h"
#include "preferences/groups/OoColorPrefs.h"
#include "preferences/groups/OoFontPrefs.h"
#include "ui/toolkit/desktop/FontRecords.h"
#include "ui/toolkit/controls/OoControlFactory.h"
#include "ui/toolkit/controls/OoListBox.h"
#include "ui/views/build/window/CatalogLayout.h"

#include <algorithm>
#include <span>

namespace {

constexpr OoColor kBlack{0, 0, 0};
// The label every tab is sized for.
constexpr const char* kWidestLabel = "Response Surface";
// The blanks before the name of a design under its group header.
constexpr const char* kItemIndent = "   ";

// The pointer's rectangle with the pixels its lines may reach.
OoRect Grown(const OoRect& rect) { return OoRect{rect.left - 2, rect.top - 2, rect.right + 2, rect.bottom + 2}; }

// Whether the catalogue lists the entry at all.
bool IsShown(const DesignBuilderInterface& entry) { return entry.GetConstructionFlag(); }

// How far each vertex of a tab outline moves inwards in one bevel pass.
constexpr int kBevelDx[11] = {1, 1, 1, 1, 0, 0, -1, -1, -1, -1, 1};
// Both tables are indexed by outline vertex and must follow the order of CatalogTabPolygon. Vertex
// 3, for instance, moves one pixel right and vertex 4 one pixel down, which shifts the left
// chamfer inwards.
constexpr int kBevelDy[11] = {-1, 1, 1, 0, 1, 1, 0, 1, 1, -1, -1};

}  // namespace

OoCatalogWindow::OoCatalogWindow(wxWindow* parent, int controlId, const OoFontSpec& font,
                                 const OoBuildContext::BuilderList& entries)
    : OoWindow(parent), m_entries(entries), m_font(font) {
  Spec().id = controlId;
  const OoColorPrefs& colors = GetColorPrefs();
  // The colours are read once, so a later change of these preferences does not reach a pane that
  // already exists.
  m_surface = colors.GetColor(OoColorPrefs::kCatalogSurfaceColor);
  m_accent = colors.GetColor(OoColorPrefs::kCatalogHighlightColor);
  m_shadow = colors.GetColor(OoColorPrefs::kCatalogShadowColor);
}

std::vector<std::string> OoCatalogWindow::ItemTextsOf(const OoBuildContext::BuilderList& entries, int studyType) {
  std::vector<std::string> texts;
  for (const auto& entry : entries) {
    // This filter and its order must stay the same as in ShownEntries, because a list index is
    // turned back into an entry by position alone.
    if (entry->GetStudyType() != studyType || !IsShown(*entry)) continue;
    const bool flush = entry->IsCatalogHeader() || entry->GetDesignType() == kDesignSimpleSample;
    texts.push_back(flush ? entry->GetCatalogName() : kItemIndent + entry->GetCatalogName());
  }
  return texts;
}

std::vector<DesignBuilderInterface*> OoCatalogWindow::ShownEntries() const {
  std::vector<DesignBuilderInterface*> shown;
  for (const auto& entry : m_entries)
    if (entry->GetStudyType() == m_studyType && IsShown(*entry)) shown.push_back(entry.get());
  return shown;
}

DesignBuilderInterface* OoCatalogWindow::SelectedEntry() const {
  const int selection = GetSelection();
  const std::vector<DesignBuilderInterface*> shown = ShownEntries();
  // Covers both no selection (-1) and an index past the shown entries.
  if (selection < 0 || selection >= static_cast<int>(shown.size())) return nullptr;
  return shown[static_cast<std::size_t>(selection)];
}

OoRect OoCatalogWindow::ClientRect() const {
  const OoSize size = GetClientSize();
  return OoRect{0, 0, size.width, size.height};
}

OoColor OoCatalogWindow::FaceColor() const { return m_enabled ? m_surface : m_shadow; }

void OoCatalogWindow::OnAttached() {
  // Measured first, because the list's rectangle and the tabs depend on the label size.
  m_label = MeasureText(GetControlFont(), kWidestLabel);
  if (m_list == nullptr) {
    OoWnd* made = OoControlFactory::Instance().CreateListBox(GetPeer(), kListId);
    m_list = dynamic_cast<OoListBox*>(made);
    if (m_list == nullptr) {
      // A window of another class is of no use here; it is deleted and the pane goes on without a
      // list, which is why the other methods test m_list.
      delete made;
    } else {
      OoWindowSpec spec = m_list->GetSpec();
      spec.id = kListId;
      spec.rect = CatalogListRect(ClientRect(), m_label);
      spec.style |= kOwnerDrawnList | kStyleVScroll | kStyleTabStop;
      // A result of 0 means the window was not made. The object is dropped and m_list cleared, so
      // a later OnAttached tries again.
      if (m_list->CreateWnd(&spec) == 0) {
        delete m_list;
        m_list = nullptr;
      }
    }
  }
  if (m_list != nullptr) {
    // Done outside the creation branch, so a list that already existed also gets the font, colour
    // and place anew.
    SetWindowFont(*m_list, m_font);
    SetWindowBackground(*m_list, FaceColor());
    m_list->SetBounds(CatalogListRect(ClientRect(), m_label), false);
  }
  SelectStudyType(m_studyType);
  ComputePointer(0);
}

void OoCatalogWindow::FillList() {
  if (m_list == nullptr) return;
  std::string joined;
  for (const std::string& text : ItemTextsOf(m_entries, m_studyType)) {
    // The list takes all its items as one string with '|' between them.
    if (!joined.empty()) joined += '|';
    joined += text;
  }
  m_list->SetValue(OoPropertyKey("list"), OoValue(joined));
}

void OoCatalogWindow::SelectStudyType(int studyType) {
  // Set before FillList, which picks the entries by it.
  m_studyType = studyType;
  FillList();
  // Without a window the family and the list are still updated, but there is nothing to repaint or
  // measure.
  if (GetPeer() == nullptr) return;
  // The tabs' labels change order; the pointer goes to item 0.
  for (int tab = 0; tab < kCatalogTabCount; ++tab)
    InvalidateWindowRect(*this, CatalogLabelBox(ClientRect(), m_label, tab));
  // The pointer's old place is invalidated before ComputePointer overwrites it and the new one
  // after; otherwise the old wedge would stay on screen.
  InvalidateWindowRect(*this, Grown(m_pointerRect));
  ComputePointer(0);
  InvalidateWindowRect(*this, Grown(m_pointerRect));
}

int OoCatalogWindow::GetSelection() const {
  if (m_list == nullptr) return -1;
  // Brings the cached value up to date with the control, since the user may have changed the
  // selection there.
  m_list->ReadFromWindow();
  return m_list->GetValueCache().ToInt();
}

void OoCatalogWindow::SetSelection(int item) {
  // Key {0, 0} addresses the list's selected index, while the key "list" used in FillList replaces
  // its items.
  if (m_list != nullptr) m_list->SetValue(OoPropertyKey(0, 0), OoValue(static_cast<std::int32_t>(item)));
}

std::vector<std::string> OoCatalogWindow::GetItemTexts() const { return ItemTextsOf(m_entries, m_studyType); }

std::array<std::string, 4> OoCatalogWindow::GetTabLabels() const {
  std::array<std::string, 4> labels;
  const std::array<int, kCatalogTabCount> studies = CatalogTabStudies(m_studyType);
  for (int tab = 0; tab < kCatalogTabCount; ++tab)
    labels[static_cast<std::size_t>(tab)] = CatalogStudyLabel(studies[static_cast<std::size_t>(tab)]);
  return labels;
}

void OoCatalogWindow::SelectEntry(int catalogDesignType, int groupKind) {
  int counter = -1;
  int selection = 0;
  for (const auto& entry : m_entries) {
    if (entry->GetStudyType() != m_studyType) continue;
    // Only shown entries advance the counter, so it equals the list index: with a header, one
    // design and then the match, all shown, the match is item 2. A hidden match leaves the counter
    // at the shown item before it.
    if (IsShown(*entry)) ++counter;
    if (entry->GetCatalogDesignType() == catalogDesignType && entry->GetSplitPlotKind() == groupKind) {
      selection = counter;
      break;
    }
  }
  // The counter is still -1 when a hidden match comes before any shown entry; that becomes item 0.
  SetSelection(std::max(0, selection));
  RefreshPointer();
}

int OoCatalogWindow::GetSelectedDesignType() const {
  const DesignBuilderInterface* entry = SelectedEntry();
  return entry != nullptr ? entry->GetDesignType() : 0;
}

int OoCatalogWindow::GetSelectedSplitPlotKind() const {
  const DesignBuilderInterface* entry = SelectedEntry();
  return entry != nullptr ? entry->GetSplitPlotKind() : 0;
}

void OoCatalogWindow::MoveSelection(int step) {
  const int count = static_cast<int>(m_entries.size());
  if (count == 0 || (step != 1 && step != -1)) return;
  // The entry at the current selection: the family's first shown entry,
  // then as many shown entries further as the selection says.
  int index = 0;
  while (index < count && (m_entries[static_cast<std::size_t>(index)]->GetStudyType() != m_studyType ||
                           !IsShown(*m_entries[static_cast<std::size_t>(index)])))
    ++index;
  // The family has no shown entry, so the walk starts from the first entry of all.
  if (index == count) index = 0;
  // Goes one shown entry further for each index of the selection, so item 2 ends two shown entries
  // after the first. The family is not checked on the way, so this relies on a family's entries
  // standing together in m_entries.
  for (int s = GetSelection(); s > 0 && index < count - 1; --s) {
    int next = index + 1;
    while (next < count - 1 && !IsShown(*m_entries[static_cast<std::size_t>(next)])) ++next;
    index = next;
  }
  // The next shown entry that way, round the ends.
  for (int tries = 0; tries < count; ++tries) {
    // Adding count keeps the left side from going negative: from index 0 with step -1 and 5
    // entries, (0 - 1 + 5) % 5 gives 4. With no shown entry at all, the loop ends after count
    // tries, back where it began.
    index = (index + step + count) % count;
    if (IsShown(*m_entries[static_cast<std::size_t>(index)])) break;
  }
  const DesignBuilderInterface& entry = *m_entries[static_cast<std::size_t>(index)];
  // The family must change first, because SelectEntry searches only the current one.
  if (entry.GetStudyType() != m_studyType) SelectStudyType(entry.GetStudyType());
  SelectEntry(entry.GetCatalogDesignType(), entry.GetSplitPlotKind());
}

void OoCatalogWindow::ComputePointer(int item) {
  // Cleared first, so each early return leaves an empty rectangle, which DrawPointer takes as no
  // pointer.
  m_pointerRect = OoRect{0, 0, 0, 0};
  OoRect itemRect;
  if (m_list == nullptr || item < 0 || !m_list->GetItemRect(item, itemRect) || itemRect.IsEmpty()) return;
  const OoPoint topLeft = ClientPointInParent(*m_list, OoPoint{itemRect.left, itemRect.top});
  const OoPoint bottomRight = ClientPointInParent(*m_list, OoPoint{itemRect.right, itemRect.bottom});
  const OoRect list = WindowRectInParent(*m_list);
  const int right = ClientRect().right;
  // The wedge's base lies on the pane's right edge and its tip 3 pixels right of the list. For an
  // item from y 145 to 161, a list ending at x 175 and a pane 200 wide, the corners are (199,
  // 145), (178, 153) and (199, 160).
  m_pointer[0] = OoPoint{right - 1, topLeft.y};
  m_pointer[1] = OoPoint{list.right + 3, (topLeft.y + bottomRight.y) / 2};
  m_pointer[2] = OoPoint{right - 1, bottomRight.y - 1};
  m_pointerRect = OoRect{list.right + 3, topLeft.y, right - 1, bottomRight.y};
}

void OoCatalogWindow::RefreshPointer() {
  if (GetPeer() == nullptr) return;
  if (!m_pointerRect.IsEmpty()) InvalidateWindowRect(*this, Grown(m_pointerRect));
  // With nothing selected the pointer goes to item 0.
  const int item = std::max(0, GetSelection());
  ComputePointer(item);
  InvalidateWindowRect(*this, Grown(m_pointerRect));
  // A disabled list shows no selection: the one it had comes back with the
  // pane.
  if (m_enabled) SetSelection(item);
}

bool OoCatalogWindow::Enable(bool enable) {
  if (m_list != nullptr) {
    OoValue listEnabled;
    m_list->GetValue(OoPropertyKey("enab"), listEnabled);
    // The list's own state is tested, not m_enabled: a second disabling finds the list already off
    // and so does not overwrite the saved selection with -1.
    const bool listOn = listEnabled.ToInt() != 0;
    if (!enable && listOn) {
      // Saved before the next line clears it.
      m_savedSelection = GetSelection();
      SetSelection(-1);
      m_list->SetValue(OoPropertyKey("enab"), OoValue(0));
    } else if (enable && !listOn) {
      SetSelection(m_savedSelection);
      m_list->SetValue(OoPropertyKey("enab"), OoValue(1));
    }
  }
  const bool changed = m_enabled != enable;
  // Set before the repainting below, because FaceColor chooses by it.
  m_enabled = enable;
  if (m_list != nullptr) SetWindowBackground(*m_list, FaceColor());
  if (GetPeer() != nullptr) {
    InvalidateWindowRect(*this, ClientRect());
    SetValue(OoPropertyKey("enab"), OoValue(enable ? 1 : 0));
  }
  return changed;
}

bool OoCatalogWindow::OnSize(const OoRect& clientRect) {
  // The list moves first, since ComputePointer takes its position and item rectangle from it.
  if (m_list != nullptr) m_list->SetBounds(CatalogListRect(clientRect, m_label), true);
  ComputePointer(std::max(0, GetSelection()));
  // The tabs' places follow from the client size, so the whole pane is painted anew.
  InvalidateWindowRect(*this, ClientRect());
  return true;
}

int OoCatalogWindow::OnMouse(const OoMouseEvent& event) {
  if (event.kind == kMouseLeftPress) {
    m_pressedTab = CatalogTabAt(ClientRect(), m_label, event.point);
    return 1;
  }
  if (event.kind != kMouseLeftRelease) return 0;
  const int pressed = m_pressedTab;
  // Cleared on each release, whether or not it hits, so a release without a new press chooses
  // nothing.
  m_pressedTab = -1;
  if (pressed >= 0 && CatalogTabAt(ClientRect(), m_label, event.point) == pressed) {
    // The family is looked up in the order shown at the click, before SelectStudyType rearranges
    // it. A click on the front tab yields the current family again, and still refills the list and
    // notifies.
    SelectStudyType(CatalogTabStudies(m_studyType)[static_cast<std::size_t>(pressed)]);
    // Sent after the switch, so a listener that asks for the study type gets the new one.
    Notify(OoPropertyKey(kTabChosen, 0));
  }
  return 1;
}

void OoCatalogWindow::DrawTab(OoDC& dc, int tab) const {
  DCImp& imp = dc.BackEnd();
  const OoRect client = ClientRect();
  CatalogTabOutline outline = CatalogTabPolygon(client, m_label, tab);
  imp.SetPenColor(kBlack);
  imp.SetBrushColor(FaceColor());
  imp.Polygon(std::span<const OoPoint>(outline.data(), outline.size()));
  // The bevel: lit along the top and left, shaded at the right.
  const int passes = tab == kCatalogFrontTab ? 2 : 1;
  for (int pass = 0; pass < passes; ++pass) {
    for (std::size_t k = 0; k < outline.size(); ++k) {
      outline[k].x += kBevelDx[k];
      outline[k].y += kBevelDy[k];
    }
    imp.SetPenColor(m_accent);
    // Vertices 0 to 5 run up the left side, along the body to the ear and over its top.
    imp.Polyline(std::span<const OoPoint>(outline.data(), 6));
    imp.SetPenColor(m_shadow);
    // Vertices 5 to 7 go round the ear's right chamfer and down its side; the line from 8 to 9
    // continues down the body.
    imp.Polyline(std::span<const OoPoint>(outline.data() + 5, 3));
    imp.MoveTo(outline[8].x, outline[8].y);
    imp.LineTo(outline[9].x, outline[9].y);
  }
  // The family's label, centred in its box.
  const OoRect box = CatalogLabelBox(client, m_label, tab);
  imp.FillRect(box, FaceColor());
  const std::string label = CatalogStudyLabel(CatalogTabStudies(m_studyType)[static_cast<std::size_t>(tab)]);
  dc.SetFont(GetControlFont());
  dc.SetTextAlign(kAlignCenter, kAlignMiddle);
  imp.SetTextColor(SystemColor(m_enabled ? kSysColorButtonText : kSysColorGrayText));
  imp.TextOut(label, OoPoint{(box.left + box.right) / 2, (box.top + box.bottom) / 2});
}

void OoCatalogWindow::DrawPointer(OoDC& dc) const {
  if (m_pointerRect.IsEmpty()) return;
  DCImp& imp = dc.BackEnd();
  const OoPoint& p0 = m_pointer[0];
  const OoPoint& p1 = m_pointer[1];
  const OoPoint& p2 = m_pointer[2];
  const OoColor face = SystemColor(kSysColorButtonFace);
  imp.SetPenColor(face);
  imp.SetBrushColor(face);
  // Filled in the button face colour first, so that the edges drawn below lie on top of it.
  imp.Polygon(std::span<const OoPoint>(m_pointer.data(), m_pointer.size()));
  const auto line = [&imp](const OoPoint& a, const OoPoint& b) {
    imp.MoveTo(a.x, a.y);
    imp.LineTo(b.x, b.y);
  };
  imp.SetPenColor(SystemColor(kSysColorButtonHighlight));
  // Two lines fan out from the tip just under the upper edge, and two shaded ones just above the
  // lower edge, which gives the wedge its raised look.
  line(p1, OoPoint{p0.x, p0.y + 1});
  line(p1, OoPoint{p0.x, p0.y + 2});
  imp.SetPenColor(SystemColor(kSysColorButtonShadow));
  line(p1, OoPoint{p2.x, p2.y - 1});
  line(p1, OoPoint{p2.x, p2.y - 2});
  imp.SetPenColor(kBlack);
  // Three points make two lines, so the base stays open and the wedge runs into the pane's right
  // edge.
  imp.Polyline(std::span<const OoPoint>(m_pointer.data(), m_pointer.size()));
}

void OoCatalogWindow::Draw(OoDC& dc) {
  if (!dc.HasBackEnd()) return;
  DCImp& imp = dc.BackEnd();
  imp.SetAntialias(false);
  const OoRect client = ClientRect();
  imp.FillRect(client, SystemColor(kSysColorButtonShadow));
  // Painted from back to front, so that the current family's tab covers the others where they
  // overlap.
  for (int tab = 0; tab < kCatalogTabCount; ++tab) DrawTab(dc, tab);
  imp.SetPenColor(kBlack);
  imp.MoveTo(client.right - 1, client.top + 7);
  imp.LineTo(client.right - 1, client.bottom - 7);
  // Comes after the black line at the right edge, because the wedge's fill must cover that line
  // along its base.
  DrawPointer(dc);
}
