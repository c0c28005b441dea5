/*
 * Runs the response page of a build: how many responses there are and, in a factorial study other
 * than a simple sample, the inputs for their power. The constructor brings the build context and
 * the response table into step before the panel or grid exists; OnAttached then makes the panel
 * above and the grid below. Edits in the panel reach Validate, which reads the linked members and
 * passes them on to the table and the grid. The variance ratio lives in both the candidate
 * settings and the design dictionary, so both are written together.
 */
#include "ui/views/build/entry/OoResponseEntry.h"

#include "builders/driver/OoBuildContext.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignDictionary.h"
#include "design/steps/FractionResolution.h"
#include "design/tables/OoFactorTable.h"
#include "design/tables/OoResponseTable.h"
#include "factors/vocabulary/DesignTypes.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoValue.h"
#include "model/space/ModelEditDialogHook.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/space/OoModelEditData.h"
#include "model/space/OoModelSpace.h"
#include "model/terms/ModelGeneration.h"
#include "model/terms/OoModelTerm.h"
#include "model/terms/OoTerm.h"
#include "optimal/candidates/OoCandidateCounts.h"
#include "preferences/groups/OoFontPrefs.h"
#include "preferences/groups/OoMathPrefs.h"
#include "ui/toolkit/desktop/FontRecords.h"
#include "ui/toolkit/windows/OoWnd.h"
#include "ui/views/build/entry/OoInfoDialog.h"
#include "ui/views/build/evaluation/OoPowerOptionsDialog.h"
#include "ui/views/build/entry/OoResponseEdit.h"

#include <algorithm>
#include <memory>
#include <set>

namespace {

constexpr const char* kPowerModelTitle = "Model for Power Evaluation";

// One flag for the whole process, true at the start: the first page built passes it to
// SetPowerColumns and clears it, and later pages pass false until SetTypeResetPending(true) is
// called.
bool& TypeResetPending() {
  static bool pending = true;
  return pending;
}

OoWnd* WindowOf(OoInfoDialog* dialog) {
  return dialog != nullptr && dialog->GetWindow() != nullptr ? OoWnd::FromPeer(dialog->GetWindow()) : nullptr;
}

// Keeps at least one response: 0 or a negative count becomes 1, and a count above kMaxResponses
// becomes kMaxResponses.
int ClampCount(int count) { return std::max(std::min(count, OoResponseEntry::kMaxResponses), 1); }

// The block code of the resolution table: 0 unblocked, 1 two, 2 four and 3
// eight blocks.
int BlockCodeOf(int blocks) {
  switch (blocks) {
    case 2:
      return 1;
    case 4:
      return 2;
    case 8:
      return 3;
    default:
      return 0;
  }
}

OoUserModel InterceptAndA() {
  OoUserModel model;
  model.AddTerm(OoModelTerm::OfKind(kTermIntercept));
  model.AddTerm(OoModelTerm(OoTerm({0}, {0})));
  return model;
}

// The variance ratio the design dictionary holds for the kind of design
// being built; missing when none.
double StoredVarianceRatio(const OoBuildContext& context) {
  // The lookup is by study type, design type and split-plot kind together, so the ratio belongs to
  // one kind of design. No design, no dictionary and no entry all give the missing value.
  const OoDesign* design = context.CtxGetDesign();
  OoValue value;
  if (design == nullptr || !design->dictionary ||
      !design->dictionary->GetValueForKind(DictKey::kVarianceRatio, value, context.studyType, context.designType,
                                           context.splitPlotKind, -1))
    return kMissingValue;
  return value.ToDouble();
}

// Writes the same ratio to both holders, each only if it exists. The key matches the one
// StoredVarianceRatio reads, so a change to one lookup must be made in the other.
void StoreVarianceRatioInto(OoBuildContext& context, double ratio) {
  if (OoDesign* design = context.CtxGetDesign(); design != nullptr && design->dictionary)
    design->dictionary->SetValueForKind(DictKey::kVarianceRatio, OoValue(ratio), context.studyType, context.designType,
                                        context.splitPlotKind, -1);
  if (OoCandidateCounts* generator = context.GetCandidateSettings()) generator->varianceRatio = ratio;
}

}  // namespace

// The opening text ends without a full stop so that the split-plot phrase can continue the
// sentence; each later piece brings its own punctuation or follows a trailing blank. Keep that
// when pieces change.
std::string PowerWizardHelpText(bool splitPlot) {
  std::string text =
      "Optional Power Wizard: For each response, you may enter the minimum change the design should detect as "
      "statistically significant and also the estimated standard deviation of each response (generally obtained "
      "from historical data)";
  if (splitPlot) text += " for the easy-to-change factors";
  text += ". The ratio will then be calculated in the Delta/Sigma field. ";
  if (splitPlot)
    text += "The variance ratio in the options will determine the signal/noise for the hard-to-change factors. ";
  text += "Press Continue to see the calculated power for each response";
  if (splitPlot) text += " and a comparison with the power for a completely randomized design";
  text +=
      ". A probability of 80% or higher is recommended. If power is low, consider adding runs by choosing a larger "
      "design or replication, or reconcile yourself to not detecting a signal this small.\n\nDelete Delta and/or "
      "Sigma field to skip power calculation.";
  return text;
}

bool OoResponseEntry::IsTypeResetPending() { return TypeResetPending(); }
void OoResponseEntry::SetTypeResetPending(bool pending) { TypeResetPending() = pending; }

OoResponseEntry::OoResponseEntry(wxWindow* parent, OoBuildContext& context, const OoEntryStyle& style, int templateId)
    : OoBaseEntry(parent, context, style, templateId) {
  Spec().text = "OoResponseEntry";
  m_powerMode = context.studyType == kStudyFactorial && context.designType != kDesignSimpleSample ? 1 : 0;
  m_editModelEnabled = m_editModelShown = m_powerMode;
  m_splitPlot = context.splitPlotKind == 1 ? 1 : 0;
  m_helpText = PowerWizardHelpText(m_splitPlot != 0);
  m_panelTemplate = m_powerMode != 0 ? kPowerPanel : kPlainPanel;
  for (int n = 1; n <= kMaxResponses; ++n) m_countList += (n > 1 ? "|" : "") + std::to_string(n);
  context.responseCount = ClampCount(context.responseCount);

  OoResponseTable& table = Table();
  if (table.GetResponseCount() != context.responseCount) table.SetResponseCount(context.responseCount);
  // A split-plot build offers no response types, so its check box is hidden and types the table
  // already held are switched off below.
  m_typesOffered = m_splitPlot == 0 ? 1 : 0;
  m_typesShown = m_typesOffered != 0 && table.HasProportionResponses() ? 1 : 0;
  // Types that cannot be shown here are not kept in the layout either.
  table.SetHasProportionResponses(m_typesShown != 0);
  table.SetPowerColumns(m_powerMode != 0, TypeResetPending());
  TypeResetPending() = false;

  table.SetSplitPlot(m_splitPlot != 0);
  // Builders that do not count their groups (GetCountB 0) have no run ratio:
  // it stays missing, as for a randomized design.
  double runRatio = kMissingValue;
  if (m_splitPlot != 0)
    if (const DesignBuilderInterface* builder = context.GetCurrentBuilder(); builder != nullptr) {
      // The division is done in double to keep the fraction: 18 from GetCountA(true) over 4 groups
      // gives 4.5, not 4.
      const int groups = builder->GetCountB();
      if (groups > 0) runRatio = static_cast<double>(builder->GetCountA(true)) / static_cast<double>(groups);
    }
  table.SetVarianceRatio(runRatio);

  // The ratio comes from the candidate settings, else from the dictionary entry for this kind of
  // design, else from the preference. A preference value is stored at once, so where there is a
  // dictionary the next page for the same kind of design finds it there.
  if (m_splitPlot != 0) {
    if (const OoCandidateCounts* generator = context.GetCandidateSettings()) {
      m_varianceRatio = generator->varianceRatio;
    } else {
      m_varianceRatio = StoredVarianceRatio(context);
      if (IsMissing(m_varianceRatio)) {
        m_varianceRatio = GetMathPrefs().GetDouble(OoMathPrefs::kDefaultVarianceRatio);
        StoreVarianceRatioInto(context, m_varianceRatio);
      }
    }
  }
}

OoResponseEntry::~OoResponseEntry() = default;

OoResponseTable& OoResponseEntry::Table() const { return *GetContext().GetResponseTable(); }

// For a factorial builder the split-plot kind decides first, then the types: one without split
// plots gives 5 while types are shown, and the base page's id when they are not.
int OoResponseEntry::GetHelpId() {
  const DesignBuilderInterface* builder = GetContext().GetCurrentBuilder();
  if (builder != nullptr && builder->GetStudyType() == kStudyFactorial) {
    if (builder->GetSplitPlotKind() != 0) return m_typesShown != 0 ? 6 : 7;
    if (m_typesShown != 0) return 5;
  }
  return OoBaseEntry::GetHelpId();
}

// Builds the panel once. The links hold the addresses of page members and of
// context.responseCount, so these must stay in place while the panel lives. They are all added
// before CreateModeless makes the window.
void OoResponseEntry::MakePanel() {
  if (m_panel != nullptr) return;
  auto* panel = new OoInfoDialog(*this, m_panelTemplate, &GetStyle());
  m_panel = panel;
  OoControlLinks& links = panel->GetLinks();
  const auto add = [&links](const OoPropertyKey& key, OoLink link) { links.Add({key, link}); };
  OoBuildContext& context = GetContext();
  add(OoPropertyKey(kCountCombo, "list"), OoLink(&m_countList));
  add(OoPropertyKey(kCountCombo, "stng"), OoLink(&context.responseCount));
  add(OoPropertyKey(kRangeText), OoLink(&m_rangeText));
  if (m_powerMode != 0) {
    add(OoPropertyKey(kTypesCheck), OoLink(&m_typesShown));
    add(OoPropertyKey(kTypesCheck, "show"), OoLink(&m_typesOffered));
    add(OoPropertyKey(kEditModelButton, "enab"), OoLink(&m_editModelEnabled));
    add(OoPropertyKey(kEditModelButton, "show"), OoLink(&m_editModelShown));
    add(OoPropertyKey(kHelpText), OoLink(&m_helpText));
    // The edit is linked only for a split-plot build, while its show key is linked in both cases:
    // m_splitPlot at 0 is what hides it and its label.
    if (m_splitPlot != 0) add(OoPropertyKey(kVarianceRatioEdit), OoLink(&m_varianceRatio));
    add(OoPropertyKey(kVarianceRatioEdit, "show"), OoLink(&m_splitPlot));
    add(OoPropertyKey(kVarianceRatioLabel, "show"), OoLink(&m_splitPlot));
    add(OoPropertyKey(kOptionsButton, "show"), OoLink(&m_typesShown));
  }
  if (!panel->CreateModeless()) {
    m_panel = nullptr;
    delete panel;
    return;
  }
  if (OoWnd* window = WindowOf(panel)) {
    m_panelHeight = WindowRectInParent(*window).Height();
    ShowWnd(*window, 1);
  }
}

// m_grid is set only once the window exists, so a failed creation leaves it null and the methods
// that use the grid skip it. Layout replaces the starting rectangle.
void OoResponseEntry::MakeGrid() {
  if (m_grid != nullptr || GetContext().GetResponseTable() == nullptr) return;
  auto* grid = new OoResponseEdit(GetPeer(), GetContext().GetResponseTable());
  OoWindowSpec spec = grid->GetSpec();
  spec.id = OoResponseEdit::kControlId;
  spec.rect = OoRect{0, 0, 200, 100};
  if (grid->CreateWnd(&spec) == 0) {
    delete grid;
    return;
  }
  m_grid = grid;
  grid->SetListener(this);
  SetPageGrid(grid);
  SetCommandTarget(grid);
}

// The order matters: Layout needs the panel's measured height and the grid's window,
// SizePowerColumns needs the grid fitted to the table's columns, and JoinTabOrder needs both
// windows.
void OoResponseEntry::OnAttached() {
  OoBaseEntry::OnAttached();
  MakePanel();
  MakeGrid();
  Layout();
  if (m_grid != nullptr) m_grid->Refit(true);
  if (m_powerMode != 0) SizePowerColumns();
  JoinTabOrder();
}

void OoResponseEntry::Layout() {
  OoBaseEntry::Layout();
  OoRect& content = ContentRect();
  if (OoWnd* panel = WindowOf(m_panel)) {
    // With content from 100 to 250 and a panel 200 high, the panel gets 150 and content.top
    // becomes 250; the grid then runs from 250 to 251, since its bottom is kept at least one below
    // its top.
    const int height = std::min(m_panelHeight, std::max(0, content.bottom - content.top));
    panel->SetBounds(OoRect{content.left, content.top, content.right, content.top + height}, true);
    content.top += height;
  }
  if (m_grid != nullptr && m_grid->GetPeer() != nullptr)
    m_grid->SetBounds(OoRect{content.left, content.top, content.right, std::max(content.top + 1, content.bottom)},
                      true);
}

void OoResponseEntry::SetInitialFocus() {
  if (OoWnd* panel = WindowOf(m_panel)) {
    if (OoWnd* count = m_panel->FindControl(kCountCombo)) {
      count->SetFocus();
      return;
    }
    panel->SetFocus();
    return;
  }
  SetFocus();
}

void OoResponseEntry::JoinTabOrder() {
  if (m_panel != nullptr && m_grid != nullptr && m_grid->GetPeer() != nullptr) m_panel->PlaceGridAfter(m_grid);
}

void OoResponseEntry::HideGridCursor() {
  if (m_grid != nullptr && m_grid->GetPeer() != nullptr) m_grid->Controller().HideCursor();
}

// Fits the power columns to their headings: 3 to 8 with response types shown, 2 to 4 without, cut
// off at the table's last column. The padding is two letters with types and three without.
void OoResponseEntry::SizePowerColumns() {
  if (m_grid == nullptr || m_grid->GetPeer() == nullptr) return;
  const OoResponseTable& table = Table();
  const bool types = m_typesShown != 0;
  const int first = types ? 3 : 2;
  const int last = types ? 8 : 4;
  const std::string pad = types ? "XX" : "XXX";
  for (int column = first; column <= last && column < table.GetExtent().columns; ++column) {
    const std::string header = table.GetLongestHeaderLine(table.AttributeOfColumn(column));
    m_grid->SetColumnWidth(column, MeasureText(GetSheetFont(), pad + header).width, false);
  }
  m_grid->Refit(false);
}

void OoResponseEntry::ApplyCount() {
  OoBuildContext& context = GetContext();
  context.responseCount = ClampCount(context.responseCount);
  Table().SetResponseCount(context.responseCount);
  if (m_grid != nullptr) m_grid->Refit(true);
}

void OoResponseEntry::StoreVarianceRatio() { StoreVarianceRatioInto(GetContext(), m_varianceRatio); }

// The dialog works on a temporary factorial design filled from the factor table, not on the
// build's own design. Cancelling returns before the choice is stored, so the earlier power model
// and variance ratio stay.
bool OoResponseEntry::EditPowerModel() {
  OoBuildContext& context = GetContext();
  const int n = context.GetTotalFactorCount();
  OoDesign temporary(kStudyFactorial, n);
  if (OoFactorTable* factors = context.GetFactorTable()) factors->StoreIntoDesign(temporary, {0, 1});
  std::shared_ptr<OoAnalysisTraits> traits(
      temporary.MakeAnalysisTraits(OoDesign::AnalysisFamilyOfStudy(kStudyFactorial), -1).release());
  temporary.SetAnalysisTraits(traits);
  OoUserModel designModel;
  if (traits != nullptr)
    if (const OoUserModel* model = traits->GetDesignModel()) designModel = *model;
  const OoModelSpace space(&temporary);

  OoUserModel initial;
  if (context.IsPowerModelChosen()) {
    initial = context.GetPowerModel();
  } else {
    initial = BuildStandardModel(1, 1, n);
    context.SetPowerModelChosen(false);
    // Below resolution IV some main effects are aliased with two-factor interactions, and the
    // start is cut to the intercept and A. An unblocked two-level factorial of seven factors in
    // eight runs, resolution III, takes this path.
    const bool twoLevel = context.designType == kDesignTwoLevelFactorial || context.designType == kDesignPlackettBurman;
    const DesignBuilderInterface* builder = context.GetCurrentBuilder();
    if (twoLevel && builder != nullptr &&
        GetFractionResolution(n, builder->GetFractionFactorCount(), BlockCodeOf(context.blockCount)) < 4)
      initial = InterceptAndA();
  }
  // Without traits, or with traits that give no model, designModel is still empty here and takes
  // the starting model. This must come before data is built from it.
  if (designModel.IsEmpty()) designModel = initial;

  OoModelEditData data(initial, designModel, &designModel, kEditPowerModel, space, traits.get(), false);
  data.powerFlag = true;
  const double stored = StoredVarianceRatio(context);
  if (!IsMissing(stored)) data.varianceRatio = stored;
  const int page = temporary.HasHardToChangeFactors() ? kSplitPlotPowerModelPage : kPowerModelPage;
  if (!RunModelEditDialog(data, page, kPowerModelTitle, page)) return false;
  context.SetPowerModelChosen(true);
  context.GetPowerModel() = data.selected;
  StoreVarianceRatioInto(context, data.varianceRatio);
  return true;
}

// Works on local copies, so a cancelled dialog leaves the table's three settings as they were.
void OoResponseEntry::RunPowerOptions() {
  OoResponseTable& table = Table();
  bool normal = table.UsesNormalApproximation();
  bool arcsine = table.UsesArcsine();
  bool logit = table.UsesLogit();
  HideGridCursor();
  if (!RunBuildPowerOptions(GetPeer(), normal, arcsine, logit)) return;
  table.SetUsesNormalApproximation(normal);
  table.SetUsesArcsine(arcsine);
  table.SetUsesLogit(logit);
  if (m_grid != nullptr) m_grid->Refit(true);
}

bool OoResponseEntry::Validate(OoControlLinks& links, int what) {
  if (m_panel == nullptr || &links != &m_panel->GetLinks()) return OoBaseEntry::Validate(links, what);
  switch (what) {
    case kCountCombo:
      ApplyCount();
      return true;
    // The table gets its new column layout first, then ApplyCount refits the grid, then the widths
    // are measured from the new headings. Sizing any earlier would meet a grid still fitted to the
    // old columns.
    case kTypesCheck: {
      HideGridCursor();
      OoResponseTable& table = Table();
      table.SetHasProportionResponses(m_typesShown != 0);
      table.SetPowerColumns(m_powerMode != 0, true);
      ApplyCount();
      SizePowerColumns();
      JoinTabOrder();
      return true;
    }
    case kOptionsButton:
      RunPowerOptions();
      return true;
    case kVarianceRatioEdit:
      // The message is queued before the clamp so that it carries the value entered: -0.5 is
      // reported as -0.5 and then stored as 0.
      if (m_varianceRatio < 0.0 || m_varianceRatio > kMaxVarianceRatio) {
        QueueMessage(kMsgRealValueOutOfRange, m_varianceRatio, 0.0, kMaxVarianceRatio);
        ShowQueuedError();
        m_varianceRatio = std::clamp(m_varianceRatio, 0.0, kMaxVarianceRatio);
      }
      StoreVarianceRatio();
      return true;
    case kEditModelButton:
      EditPowerModel();
      return true;
    default:
      return OoBaseEntry::Validate(links, what);
  }
}
