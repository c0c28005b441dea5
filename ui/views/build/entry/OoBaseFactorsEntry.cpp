/*
 * Runs the page where a build's factor counts are entered: a header dialog with the counts above a
 * grid of factors. Header controls are linked to fields of the page or the context, so values go
 * from the builder into the fields in FillHeader, on to the controls in WriteHeader, and edits
 * come back through the fields to Validate. A changed count passes to ValidateCount, which stores
 * it, repairs what depended on the old count, asks the builder and refills the header. A header
 * has to be bound before its window is created and filled before it is shown.
 */
#include "ui/views/build/entry/OoBaseFactorsEntry.h"

#include "builders/driver/BuildDriver.h"
#include "builders/driver/OoBuildContext.h"
#include "design/object/OoDesign.h"
#include "design/tables/OoFactorTable.h"
#include "factors/factor/FactorLetters.h"
#include "factors/factor/FactorTypes.h"
#include "factors/vocabulary/DesignTypes.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/OoValue.h"
#include "preferences/groups/OoGeneralPrefs.h"
#include "ui/toolkit/controls/OoControlLinks.h"
#include "preferences/groups/RememberedOptions.h"
#include "ui/toolkit/grid/OoController.h"
#include "ui/toolkit/windows/OoWindow.h"
#include "ui/toolkit/windows/ToolkitMessages.h"
#include "ui/views/build/window/BuildDisplayFlags.h"
#include "ui/views/build/entry/OoFactorEdit.h"
#include "ui/views/build/entry/OoInfoDialog.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

// Whether some kind's factor count is smaller after a count change.
bool CountFell(const std::array<std::int32_t, 4>& before, const std::array<std::int32_t, 4>& after) {
  // Kinds are compared one by one, not by their sum: going from {3, 0, 0, 0} to {2, 1, 0, 0} keeps
  // the total at 3 and still counts as a fall.
  for (std::size_t kind = 0; kind < before.size(); ++kind)
    if (after[kind] < before[kind]) return true;
  return false;
}

constexpr int kMixtureHeader = 5219;
constexpr int kTwoLevelHeader = 5220;
constexpr int kSpecialSurfaceHeader = 5309;
constexpr int kCountsHeader = 5218;
// The design-build window's notification that re-reads the catalogue.
constexpr int kCatalogueChanged = 104;
constexpr int kModifiedOrder = 99;
// The grid prints with the factors' option.
constexpr std::uint8_t kFactorPrintOption = 1;

// The range test covers the four lists of the combined page, 3230 to 3233, so those ids have to
// stay consecutive.
bool IsCountControl(int id) {
  return id == OoBaseFactorsEntry::kCountCombo || id == OoBaseFactorsEntry::kCategoricCombo ||
         (id >= OoBaseFactorsEntry::kFirstGroupCombo && id <= OoBaseFactorsEntry::kCategoricKindCombo);
}

// In a combined study the answer depends on the factor kind being edited, so code that switches
// the context's current kind for a while has to restore it before asking this.
bool IsMixturePage(const OoBuildContext& context) {
  return context.studyType == kStudyMixture ||
         (context.studyType == kStudyCombined && IsMixtureType(context.GetCurrentFactorKind()));
}

bool IsTwoLevelPage(const OoBuildContext& context) {
  return context.studyType == kStudyFactorial && context.designType == kDesignTwoLevelFactorial;
}

bool IsSpecialSurface(const OoBuildContext& context) {
  const int type = context.designType;
  return context.studyType == kStudyResponseSurface && (type == kDesignPentagonal || type == kDesignHexagonal ||
                                                        type == kDesignThreeLevelFactorial || type == kDesignHybrid);
}

// Decided by exclusion: mixture pages, factorial designs other than definitive screening, and
// central composite designs with a split plot get no categoric count; whatever is left does.
bool OffersCategoricFactors(const OoBuildContext& context) {
  const bool factorialNotScreening =
      context.studyType == kStudyFactorial && context.designType != kDesignDefinitiveScreening;
  const bool splitCentralComposite = context.designType == kDesignCentralComposite && context.splitPlotKind != 0;
  return !(IsMixturePage(context) || factorialNotScreening || splitCentralComposite);
}

// The index counts from zero, as the slack component does: the last of n components is index n -
// 1.
std::string LetterOf(int index) {
  std::string text;
  FactorLetterFromIndex(index).ToString(text);
  return text;
}

// Null both for a missing dialog and for one whose window does not exist yet, so callers test one
// result instead of two.
OoWnd* WindowOf(OoInfoDialog* dialog) {
  return dialog != nullptr && dialog->GetWindow() != nullptr ? OoWnd::FromPeer(dialog->GetWindow()) : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- rules

void CapModelOrdersForCount(int controlId, const FactorCountsForCaps& counts, FactorModelOrders& orders) {
  // The single-count pages cap one order: the process order when the first mixture group is empty,
  // otherwise that group's own order, with the process order left alone.
  if (controlId == OoBaseFactorsEntry::kCountCombo || controlId == OoBaseFactorsEntry::kCategoricCombo) {
    if (counts.groups[0] == 0) {
      // The cap starts at the present order, so up to 5 numeric factors change nothing. An order
      // of 6 becomes 5 with 6 factors, 4 with 8 and 3 with 9; an order of 2 is not raised by the
      // min below.
      const int n = counts.numeric;
      int cap = orders.process;
      if (n == 6)
        cap = 5;
      else if (n == 7 || n == 8)
        cap = 4;
      else if (n >= 9 && n <= 30)
        cap = 3;
      else if (n >= 31)
        cap = 2;
      orders.process = std::min(orders.process, cap);
      return;
    }
    const int m = counts.groups[0];
    int& o = orders.mixture[0];
    // The size ignores the sign, so special forms and the value 99 meet the same limits as plain
    // orders. With 10 components 4 turns into -4, with 12 both 4 and -4 turn into 3, and -3 passes
    // unchanged there because its size is below 4.
    const int size = std::abs(o);
    if (m <= 9) {
      if (size >= 4) o = 4;
    } else if (m == 10) {
      if (size >= 4) o = -4;
    } else if (m <= 13) {
      if (size >= 4) o = 3;
    } else if (m == 14) {
      if (size >= 3) o = -3;
    } else if (m <= 30) {
      if (size >= 3) o = 2;
    } else {
      // Past 30 components the order is set without a test, whatever it was before.
      o = 1;
    }
    return;
  }
  if (controlId < OoBaseFactorsEntry::kFirstGroupCombo || controlId > OoBaseFactorsEntry::kCategoricKindCombo) return;
  // The modified form goes first: its 99 would otherwise pass the size tests below as a high order
  // and become 3 instead of 2 in a group of three or more components.
  for (int& o : orders.mixture)
    if (o == kModifiedOrder) o = 2;
  const int t = counts.total;
  // On the combined page the limits follow the total over the kinds, not one kind's count. With
  // groups of 2 and 3 components, a total of 7 and mixture orders {3, 4}, the first drops to 2
  // because its group has only two components and the second to 3; an order of -3 is kept in the
  // larger group.
  if (t <= 9) {
    for (std::size_t g = 0; g < orders.mixture.size(); ++g) {
      int& o = orders.mixture[g];
      if (std::abs(o) <= 2) continue;
      if (counts.groups[g] <= 2)
        o = 2;
      else if (o != -3)
        o = 3;
    }
    if (orders.process >= 4) orders.process = 3;
  } else if (t <= 30) {
    for (int& o : orders.mixture)
      if (std::abs(o) >= 3) o = 2;
    if (orders.process >= 3) orders.process = 2;
  } else {
    // More than 30 factors in total leave linear orders for both mixture groups and the process
    // part.
    orders.mixture = {1, 1};
    orders.process = 1;
  }
}

// The order of the tests matters: the categoric page of a special surface design fails the third
// test and falls through to the plain counts header.
int FactorHeaderTemplate(const OoBuildContext& context, bool categoricPage) {
  if (IsMixturePage(context)) return kMixtureHeader;
  if (IsTwoLevelPage(context)) return kTwoLevelHeader;
  if (IsSpecialSurface(context) && !categoricPage) return kSpecialSurfaceHeader;
  return kCountsHeader;
}

std::string FactorCountLabel(int studyType, int designType) {
  if (studyType != kStudyFactorial) return "Numeric factors:";
  return designType == kDesignFullFactorial || designType == kDesignOptimal ? "Categoric factors:" : "Factors:";
}

// ---------------------------------------------------------------- the page

OoBaseFactorsEntry::OoBaseFactorsEntry(wxWindow* parent, OoBuildContext& context, const OoEntryStyle& style,
                                       int templateId, bool categoricPage)
    : OoBaseEntry(parent, context, style, templateId),
      m_orientation(HorizontalFactorEntry() ? kHorizontal : kVertical),
      m_categoricPage(categoricPage ? 1 : 0),
      m_countLabel(FactorCountLabel(context.studyType, context.designType)) {}

OoBaseFactorsEntry::~OoBaseFactorsEntry() = default;

// One grid plays three parts here: the page's grid, the target of its commands and the sender of
// the notifications that arrive in Notify. Setting them together keeps them on the same object.
void OoBaseFactorsEntry::SetGrid(OoFactorEdit* grid) {
  m_grid = grid;
  SetPageGrid(grid);
  SetCommandTarget(grid);
  if (grid != nullptr) grid->SetListener(this);
}

// Does nothing when a grid exists or the context has no factor table yet, so it may be called
// again once the table is there.
void OoBaseFactorsEntry::MakeFactorGrid() {
  if (m_grid != nullptr || GetContext().GetFactorTableShared() == nullptr) return;
  auto* grid = new OoFactorEdit(GetPeer(), GetContext().GetFactorTableShared());
  OoWindowSpec spec = grid->GetSpec();
  spec.id = OoFactorEdit::kControlId;
  spec.rect = OoRect{0, 0, 200, 100};
  // The grid is handed to SetGrid after its window exists, so a failed creation can delete it here
  // without leaving a pointer to it in the page.
  if (grid->CreateWnd(&spec) == 0) {
    delete grid;
    return;
  }
  grid->PutPrintOption(kFactorPrintOption);
  SetGrid(grid);
}

// The builder's dialog comes first; a page without one has its entries checked against the header.
// Both may be missing, and ValidateCount then accepts the count.
OoInterface* OoBaseFactorsEntry::BuilderControls() {
  if (OoInterface* dialog = OoBaseEntry::BuilderControls()) return dialog;
  return m_header;
}

void OoBaseFactorsEntry::OnAttached() {
  OoBaseEntry::OnAttached();
  BuildHeader();
  // BuildHeader lays the page out only if it got a header, so this call places the grid when there
  // is none.
  Layout();
}

void OoBaseFactorsEntry::Layout() {
  OoBaseEntry::Layout();
  // A reference, not a copy: moving its top below the header changes the page's content rectangle
  // itself. With content from 10 to 110 and a header of 40, the header takes 10 to 50 and the grid
  // 50 to 110.
  OoRect& content = ContentRect();
  if (OoWnd* header = WindowOf(m_header)) {
    // A header taller than the room left stops above the page buttons.
    const int height = std::min(m_headerHeight, std::max(0, content.bottom - content.top));
    header->SetBounds(OoRect{content.left, content.top, content.right, content.top + height}, true);
    content.top += height;
  }
  // The grid keeps a height of at least 1 even when the header has used up the content: with both
  // top and bottom at 110, its lower edge is put at 111.
  if (m_grid != nullptr && m_grid->GetPeer() != nullptr)
    m_grid->SetBounds(OoRect{content.left, content.top, content.right, std::max(content.top + 1, content.bottom)},
                      true);
}

int OoBaseFactorsEntry::ChooseHeaderTemplate() const { return FactorHeaderTemplate(GetContext(), IsCategoricPage()); }

void OoBaseFactorsEntry::DestroyHeader() {
  if (m_header == nullptr) return;
  OoInfoDialog* header = m_header;
  // Cleared before the dialog is ended, so that code running while it closes finds no header
  // instead of one on its way out.
  m_header = nullptr;
  header->EndDialog(2);
}

void OoBaseFactorsEntry::MakeHeader(int templateId) {
  DestroyHeader();
  // BindHeader reads both the template and m_header, so they are set before it is called. The
  // links then exist by the time the window is created.
  m_headerTemplate = templateId;
  auto* header = new OoInfoDialog(*this, templateId, &GetStyle());
  m_header = header;
  BindHeader();
  // On failure the page goes on without a header; the methods that use m_header test it for null,
  // and Layout gives the whole content to the grid.
  if (!header->CreateModeless()) {
    m_header = nullptr;
    delete header;
    return;
  }
  // Measured before Layout sizes the window, which may squeeze it; the field therefore keeps the
  // template's height for later layouts with more room.
  if (OoWnd* window = WindowOf(header)) m_headerHeight = WindowRectInParent(*window).Height();
}

void OoBaseFactorsEntry::BuildHeader() {
  OoBuildContext& context = GetContext();
  const bool mixturePage = IsMixturePage(context);
  // With a second mixture group in use the label has to tell the two apart. Its number is the
  // kind's constant minus one, so renumbering the factor kinds would change the text.
  if (context.studyType == kStudyCombined && mixturePage && context.GetCountByKind(kFactorMixture2) > 0 &&
      !IsTwoLevelPage(context))
    m_componentsLabel = "Mixture " + std::to_string(context.GetCurrentFactorKind() - 1) + " Components:";
  MakeHeader(ChooseHeaderTemplate());
  if (m_header == nullptr) return;
  FillHeader();
  // Placed before it is shown, so the header does not appear at the position its template gave it.
  Layout();
  if (OoWnd* header = WindowOf(m_header)) ShowWnd(*header, 1);
  ChainTabOrder();
}

// Links hold the addresses of page fields and carry no value by themselves: a changed field
// reaches its control at the next WriteHeader. The two-level header gets just the orientation
// buttons and the count label.
void OoBaseFactorsEntry::BindHeader() {
  OoControlLinks& links = m_header->GetLinks();
  const auto add = [&links](const OoPropertyKey& key, OoLink link) { links.Add({key, link}); };
  OoBuildContext& context = GetContext();
  if (m_headerTemplate != kTwoLevelHeader) {
    const bool mixturePage = IsMixturePage(context);
    // Combined and categoric pages show counts that are edited elsewhere, so they link the text
    // controls and hide the lists. SetInitialFocus later reads m_editableShown to see which case
    // applies.
    const bool readOnly = context.studyType == kStudyCombined || IsCategoricPage();
    m_editableShown = readOnly ? 0 : 1;
    m_readOnlyShown = readOnly ? 1 : 0;
    if (readOnly) {
      add(OoPropertyKey(kCountText), OoLink(&m_totalCount));
      if (mixturePage)
        add(OoPropertyKey(kComponentsLabel), OoLink(&m_componentsLabel));
      else
        add(OoPropertyKey(kCategoricText), OoLink(&m_categoricCount));
    } else {
      add(OoPropertyKey(kCountCombo, "list"), OoLink(&m_countItems));
      add(OoPropertyKey(kCountCombo), OoLink(&m_countIndex));
      add(OoPropertyKey(kRangeText), OoLink(&m_rangeText));
    }
    add(OoPropertyKey(kCountCombo, "show"), OoLink(&m_editableShown));
    add(OoPropertyKey(kRangeText, "show"), OoLink(&m_editableShown));
    add(OoPropertyKey(kCountText, "show"), OoLink(&m_readOnlyShown));
    if (OffersCategoricFactors(context)) {
      if (!readOnly) {
        add(OoPropertyKey(kCategoricCombo, "list"), OoLink(&m_categoricItems));
        // Linked straight to the count, without an index field: the list runs 0, 1, 2 and so on
        // without gaps, so the position of an item is its count. The main count list may start
        // elsewhere and needs m_countChoices to translate.
        add(OoPropertyKey(kCategoricCombo), OoLink(&m_categoricCount));
        add(OoPropertyKey(kCategoricRange), OoLink(&m_categoricRangeText));
      }
      add(OoPropertyKey(kCategoricCombo, "show"), OoLink(&m_editableShown));
      add(OoPropertyKey(kCategoricRange, "show"), OoLink(&m_editableShown));
      add(OoPropertyKey(kCategoricText, "show"), OoLink(&m_readOnlyShown));
    } else {
      add(OoPropertyKey(kCategoricCombo, "show"), OoLink(&m_hidden));
      add(OoPropertyKey(kCategoricText, "show"), OoLink(&m_hidden));
      add(OoPropertyKey(kCategoricRange, "show"), OoLink(&m_hidden));
    }
    if (mixturePage) {
      add(OoPropertyKey(kMixtureTotal), OoLink(&m_mixtureTotal));
      add(OoPropertyKey(kGroupUnits), OoLink(&m_groupUnits));
    }
    if (m_headerTemplate == kSpecialSurfaceHeader) {
      add(OoPropertyKey(kDesignChoice, "list"), OoLink(&m_choiceItems));
      // This list writes into the context itself, which is why Validate has no storing step for
      // it.
      add(OoPropertyKey(kDesignChoice), OoLink(&context.subtype));
    }
  }
  // Both buttons share one field, which holds the id of the pressed button; Validate compares it
  // with kHorizontal.
  add(OoPropertyKey(kHorizontal), OoLink(&m_orientation));
  add(OoPropertyKey(kVertical), OoLink(&m_orientation));
  add(OoPropertyKey(kCountLabel), OoLink(&m_countLabel));
}

void OoBaseFactorsEntry::FillHeader() {
  OoBuildContext& context = GetContext();
  DesignBuilderInterface* builder = context.GetCurrentBuilder();
  // Without a builder there is nothing to read the counts from, and the two-level header has no
  // count controls to fill; the grid is still laid out again.
  if (m_header == nullptr || builder == nullptr || m_headerTemplate == kTwoLevelHeader) {
    RebuildGridLayout();
    return;
  }
  // The clamped count is stored before the index is looked up, so that the search below uses a
  // count the builder permits.
  context.SetFactorCount(builder->ClampFactorCount());
  m_rangeText = builder->GetFactorRangeText();
  builder->GetFactorCountChoices(m_countChoices);
  OoStringArray texts;
  builder->GetFactorCountTexts(texts);
  m_countItems = texts.JoinBar();
  // Turns the count into a list position: with choices 2, 3, 4 a count of 3 gives index 1. A count
  // that is not offered gives -1, which StoreCount later ignores.
  const auto at = std::find(m_countChoices.begin(), m_countChoices.end(), context.GetFactorCount());
  m_countIndex = at == m_countChoices.end() ? -1 : static_cast<int>(at - m_countChoices.begin());

  const int most = std::max(0, builder->GetMaxCategoricFactorCount());
  m_categoricItems.clear();
  // A limit of 2 gives "0|1|2"; a negative limit was raised to 0 above and leaves the single item
  // "0".
  for (int c = 0; c <= most; ++c) m_categoricItems += (c > 0 ? "|" : "") + std::to_string(c);
  // A builder of categoric factors alone counts them in the count list: the
  // limit of categoric factors beside numeric ones does not cut them.
  const int categoric = builder->AllFactorsCategoric() ? context.GetCountByKind(kFactorCategoric)
                                                       : std::clamp(context.GetCountByKind(kFactorCategoric), 0, most);
  if (categoric != context.GetCountByKind(kFactorCategoric)) context.SetCountByKind(kFactorCategoric, categoric);
  m_categoricCount = categoric;
  m_categoricRangeText = "(0 to " + std::to_string(most) + ")";
  // When the builder's factors are all categoric, the main list already counts them, and a second
  // control would show the same number twice.
  const bool besideNumeric = builder->AcceptsCategoricFactors() && !builder->AllFactorsCategoric();
  m_header->SetValue(OoPropertyKey(kCategoricLabel, "show"), OoValue(besideNumeric ? 1 : 0));
  m_header->SetValue(OoPropertyKey(kCategoricCombo, "show"), OoValue(besideNumeric ? 1 : 0));
  m_header->SetValue(OoPropertyKey(kCategoricRange, "show"), OoValue(besideNumeric ? 1 : 0));
  // The count shown as text is the one its label names: a mixture's
  // components beside the group's label, the numeric factors beside
  // "Numeric factors:" on the categoric factors' page; else the total.
  if (IsMixturePage(context))
    m_totalCount = context.GetCountByKind(context.GetCurrentFactorKind());
  else if (IsCategoricPage() && context.studyType != kStudyCombined)
    m_totalCount = context.GetCountByKind(kFactorNumeric);
  else
    m_totalCount = context.GetTotalFactorCount();
  if (m_headerTemplate == kSpecialSurfaceHeader) {
    OoStringArray choices;
    builder->GetChoiceTexts(choices);
    m_choiceItems = choices.JoinBar();
  }
  // The size tests let a table with fewer group entries through: the total or the units then keep
  // their former value.
  if (IsMixturePage(context))
    if (OoFactorTable* table = context.GetFactorTable()) {
      const int group = context.GetCurrentFactorKind() == kFactorMixture2 ? 1 : 0;
      if (static_cast<std::size_t>(group) < table->GetGroupTotals().size())
        m_mixtureTotal = table->GetGroupTotals()[static_cast<std::size_t>(group)];
      if (static_cast<std::size_t>(group) < table->GetGroupUnits().size())
        m_groupUnits = table->GetGroupUnits()[static_cast<std::size_t>(group)];
    }
  // Comes after the last field is set, since the controls get their contents from the fields here.
  WriteHeader();
  RebuildGridLayout();
}

void OoBaseFactorsEntry::WriteHeader() {
  if (m_header != nullptr) m_header->GetLinks().WriteControls(-1);
}

// Needs the windows of both header and grid; a page that still lacks one is left unchained.
void OoBaseFactorsEntry::ChainTabOrder() {
  if (m_header == nullptr || m_grid == nullptr || m_grid->GetPeer() == nullptr) return;
  m_header->PlaceGridAfter(m_grid);
  if (OoInfoDialog* dialog = GetDialog()) dialog->PlaceGridBefore(m_grid);
}

void OoBaseFactorsEntry::RebuildGridLayout() {
  if (m_grid != nullptr && m_grid->GetPeer() != nullptr) m_grid->RebuildLayout();
}

void OoBaseFactorsEntry::RepaintGrid() {
  if (m_grid != nullptr && m_grid->GetPeer() != nullptr)
    InvalidateWindowRect(*m_grid, OoRect{0, 0, m_grid->GetClientSize().width, m_grid->GetClientSize().height});
}

void OoBaseFactorsEntry::HideGridCursor() {
  if (m_grid != nullptr && m_grid->GetPeer() != nullptr) m_grid->Controller().HideCursor();
}

void OoBaseFactorsEntry::RewriteBuilderDialog() {
  OoInfoDialog* dialog = GetDialog();
  if (dialog == nullptr) return;
  dialog->GetLinks().WriteControls(-1);
  BindBuilderControls(GetContext(), *dialog);
}

// The context must already hold the new study and design types, since they are compared with the
// old ones passed in. A new study type makes a new header; a new design type alone refreshes the
// existing one.
void OoBaseFactorsEntry::OnDesignKindChanged(int oldStudyType, int oldDesignType) {
  const OoBuildContext& context = GetContext();
  if (context.studyType != oldStudyType) BuildHeader();
  if (context.studyType != oldStudyType || context.designType != oldDesignType) {
    FillHeader();
    RebuildGridLayout();
  }
}

void OoBaseFactorsEntry::SetInitialFocus() {
  if (m_header == nullptr || m_headerTemplate == kTwoLevelHeader) {
    OoBaseEntry::SetInitialFocus();
    return;
  }
  // The count list takes the focus only where it is editable; on read-only pages it is hidden and
  // the header window gets the focus instead.
  OoWnd* count = m_editableShown != 0 ? m_header->FindControl(kCountCombo) : nullptr;
  if (count != nullptr) {
    count->SetFocus();
    return;
  }
  if (OoWnd* header = WindowOf(m_header)) header->SetFocus();
}

void OoBaseFactorsEntry::HandleCommand(int commandId) {
  if (commandId == kCommandOrientation) {
    // The setting can change outside this header, so the field is read anew and the buttons follow
    // before the grid handles the command.
    m_orientation = HorizontalFactorEntry() ? kHorizontal : kVertical;
    WriteHeader();
  }
  OoBaseEntry::HandleCommand(commandId);
}

int OoBaseFactorsEntry::GetHelpTopic() { return FactorPageHelpTopic(GetContext()); }

bool OoBaseFactorsEntry::StoreCount(int controlId) {
  OoBuildContext& context = GetContext();
  if (controlId == kCountCombo) {
    // With no item chosen the index is -1 and the context keeps its count; the result is still
    // true, because it says whether the control is a count, not whether anything changed.
    if (m_countIndex >= 0 && m_countIndex < static_cast<int>(m_countChoices.size()))
      context.SetFactorCount(m_countChoices[static_cast<std::size_t>(m_countIndex)]);
    return true;
  }
  if (controlId == kCategoricCombo) {
    // An empty choice of -1 is stored as no categoric factors.
    context.SetCountByKind(kFactorCategoric, std::max(0, m_categoricCount));
    return true;
  }
  return false;
}

bool OoBaseFactorsEntry::ValidateCount(int controlId) {
  OoBuildContext& context = GetContext();
  // Copied before StoreCount overwrites the counts, as the comparison below needs both states.
  const std::array<std::int32_t, 4> before = context.GetFactorCounts();
  if (!StoreCount(controlId)) return true;
  // This flag governs just the range search and the constraints. The slack check, the order caps,
  // the clearing of the model and the builder's check run even when the count stayed the same.
  const bool changed = before != context.GetFactorCounts();
  OoDesign* design = context.CtxGetDesign();
  if (context.studyType != kStudyFactorial) {
    if (changed) {
      // Lists the kinds whose constraints are dropped, the edited one first. A new first group
      // also affects the second group and the numeric factors, while a numeric count affects its
      // own kind alone; categoric counts leave the list empty and drop nothing.
      std::vector<int> kinds;
      switch (controlId) {
        case kCountCombo:
          kinds = {context.GetCurrentFactorKind()};
          break;
        case kFirstGroupCombo:
          kinds = {kFactorMixture, kFactorMixture2, kFactorNumeric};
          break;
        case kFirstGroupCombo + 1:
          kinds = {kFactorMixture2, kFactorNumeric};
          break;
        case kFirstGroupCombo + 2:
          kinds = {kFactorNumeric};
          break;
        default:
          break;
      }
      // The range search is reset for the edited kind, the first in the list, and not for the
      // kinds after it.
      if (!kinds.empty()) context.ResetRangeSearch(kinds.front());
      int deleted = 0;
      // More factors of the kind being edited leave every factor a constraint
      // names in place, so only a smaller count invalidates that part's list.
      if (controlId == kCountCombo)
        deleted = CountFell(before, context.GetFactorCounts()) ? context.ClearActiveConstraints() : 0;
      else
        for (int kind : kinds) deleted += context.ClearConstraintsForKind(kind);
      if (deleted > 0) {
        // The mixture groups are emptied along with the constraints, but stay when no constraint
        // was deleted.
        context.CtxGetMixtureGroups().clear();
        QueueMessage(kMsgConstraintsDroppedForCount, deleted);
        ShowQueuedError();
      }
    }
    const int components = context.GetCountByKind(kFactorMixture) + context.GetCountByKind(kFactorMixture2);
    // Going from 4 components to 3 with slack index 3 gives 3 >= 3, so the slack moves to index 2.
    // Without components the test is skipped, as the new index would be -1.
    if (design != nullptr && components > 0 && design->slackComponent >= components) {
      QueueMessage(kMsgSlackComponentMoved, LetterOf(design->slackComponent), LetterOf(components - 1));
      ShowQueuedError();
      // Changed after the message is queued, because the message names the old component. The
      // context keeps its own copy, which has to match the design's.
      design->slackComponent = components - 1;
      context.slackComponent = static_cast<std::int16_t>(components - 1);
    }
  }
  FactorCountsForCaps counts;
  counts.numeric = context.GetCountByKind(kFactorNumeric);
  counts.groups = {context.GetCountByKind(kFactorMixture), context.GetCountByKind(kFactorMixture2)};
  counts.total = context.GetTotalFactorCount();
  FactorModelOrders orders;
  orders.process = context.processModelOrder;
  orders.mixture = {context.mixtureModelOrders[0], context.mixtureModelOrders[1]};
  CapModelOrdersForCount(controlId, counts, orders);
  context.processModelOrder = orders.process;
  context.mixtureModelOrders = {orders.mixture[0], orders.mixture[1]};

  OoUserModel& model = context.CtxGetModel();
  // The design gets the emptied model as well, so that it does not keep terms chosen for the
  // earlier counts.
  if (!model.IsEmpty()) {
    model.Clear();
    if (design != nullptr) design->SetUserModel(model);
  }
  DesignBuilderInterface* builder = context.GetCurrentBuilder();
  if (builder != nullptr) {
    // Marked and clamped before the entries are checked, so the builder judges a count it can use
    // and does not rely on earlier candidate settings.
    builder->SetCandidateSettingsStale(true);
    if (controlId == kCountCombo) context.SetFactorCount(builder->ClampFactorCount());
  }
  OoInterface* controls = BuilderControls();
  const bool accepted = controls == nullptr || ValidateEntries(context, *controls, controlId);
  // The dialog and the header are rewritten even when the entry was refused, so they show what the
  // context and builder now hold.
  RewriteBuilderDialog();
  FillHeader();
  return accepted;
}

bool OoBaseFactorsEntry::Validate(OoControlLinks& links, int what) {
  OoBuildContext& context = GetContext();
  // The header is set up after the builder's dialog, which tells the
  // builder the first check.
  if (what == 0 && m_header != nullptr && &links == &m_header->GetLinks() && GetDialog() != nullptr) return true;
  if (IsCountControl(what)) {
    const bool accepted = ValidateCount(what);
    if (context.studyType != kStudyMixture) return accepted;
    // The base check stands first so that it runs even after a refused count; with the operands
    // swapped, a refusal would skip it.
    return OoBaseEntry::Validate(links, what) && accepted;
  }
  switch (what) {
    case kDesignChoice:
      RebuildGridLayout();
      // Posted, not sent: the parent window handles it after this call has returned.
      PostWindowMessage(GetParentWindow(), MsgControlChanged, kCatalogueChanged, 0);
      RewriteBuilderDialog();
      break;
    case kHorizontal:
    case kVertical: {
      // The cursor is hidden first because it marks a cell of the old arrangement, which the new
      // layout moves.
      HideGridCursor();
      const bool rows = m_orientation == kHorizontal;
      // The running setting and the saved preference are changed together; changing one alone
      // would let the orientation differ after a restart.
      SetHorizontalFactorEntry(rows);
      OoGeneralPrefs& prefs = GetGeneralPrefs();
      prefs.SetValue(OoGeneralPrefs::kFactorTableAsRows, OoValue(rows ? 1 : 0));
      SaveRememberedOptions(prefs);
      RebuildGridLayout();
      break;
    }
    case kMixtureTotal:
    case kGroupUnits:
      if (OoFactorTable* table = context.GetFactorTable()) {
        // The same mapping of kind to group as in FillHeader; the two must agree, or an edited
        // total would be stored for one group and read back from the other.
        const int group = context.GetCurrentFactorKind() == kFactorMixture2 ? 1 : 0;
        if (what == kMixtureTotal)
          table->SetGroupTotal(group, m_mixtureTotal);
        else
          table->SetGroupUnits(group, m_groupUnits);
      }
      break;
    default:
      break;
  }
  return OoBaseEntry::Validate(links, what);
}

void OoBaseFactorsEntry::Notify(const OoPropertyKey& key) {
  // The builder hears of the edit before the base class passes the notification on, so what reacts
  // there finds the builder informed.
  if (key.tag == 0 && (key.id == OoFactorTable::kLevelCountChanged || key.id == OoFactorTable::kChangeClassEdited))
    if (DesignBuilderInterface* builder = GetContext().GetCurrentBuilder()) builder->Notify(key.id, 0);
  OoBaseEntry::Notify(key);
}
