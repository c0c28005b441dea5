/*
 * Picks, prepares and creates the page for one step of the design build. Requests enter at
 * MakeEntryPage, which answers null where no page is due and hands the rest to MakeOne; that looks
 * up the kind's maker, sets the context's factor table, runs the maker, gives the page its help id
 * and makes its window hidden. The evaluation kind goes through MakeOne a second time, with
 * another kind, when the design has no runs after the first. The maker table is shared, mutable
 * state: a maker entered with SetEntryPageMaker serves later pages until it is replaced.
 */
#include "ui/views/build/entry/EntryPageFactory.h"

#include "builders/driver/DesignBuilderInterface.h"
#include "builders/driver/OoBuildContext.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "design/tables/OoFactorTable.h"
#include "design/tables/OoResponseTable.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoValue.h"
#include "ui/views/build/entry/OoBaseEntry.h"
#include "ui/views/build/entry/OoCombinedFactorsEntry.h"
#include "ui/views/build/evaluation/OoEvaluationEntry.h"
#include "ui/views/build/entry/OoFactorsEntry.h"
#include "ui/views/build/entry/OoResponseEntry.h"
#include "ui/views/build/evaluation/OoResponsePowerEntry.h"
#include "ui/views/build/entry/OoSplitPlotFactorialEntry.h"
#include "ui/views/build/entry/OoTaguchiFactorsEntry.h"
#include "ui/views/build/optimal/OoAlgorithmicEntry.h"
#include "ui/views/build/optimal/OoSimpleSampleEntry.h"

#include <array>
#include <cstdio>
#include <map>
#include <stdexcept>

namespace {

// The factorial page's own template.
constexpr int kFactorialTemplate = 5209;

void EnterFactorPageMakers(std::array<EntryPageMaker, kBuildPageKindCount>& table);

// Built on the first call and then kept, so a maker entered later is the one MakeOne finds.
// Unassigned slots hold an empty std::function: kinds 8, 12 and 15 start that way, and MakeOne
// throws for them until SetEntryPageMaker has entered a maker.
std::array<EntryPageMaker, kBuildPageKindCount>& Makers() {
  static std::array<EntryPageMaker, kBuildPageKindCount> makers = [] {
    std::array<EntryPageMaker, kBuildPageKindCount> table;
    // Kind 0 is the base page with the builder's template.
    table[0] = [](wxWindow* parent, OoBuildContext& context, const OoEntryStyle& style, int templateId) {
      return new OoBaseEntry(parent, context, style, templateId);
    };
    EnterFactorPageMakers(table);
    return table;
  }();
  return makers;
}

// The factor pages: kinds 1 to 7 (kind 3 shows its counts outside factorial
// studies), the Taguchi page 9, the combined counts 10, the split-plot
// factorial page 11, the evaluation page 13, the response page 16 and the
// power page 17.
void EnterFactorPageMakers(std::array<EntryPageMaker, kBuildPageKindCount>& table) {
  // The kind is captured by value because the lambda runs after the loop variable is gone.
  for (int kind = 1; kind <= 7; ++kind)
    table[static_cast<std::size_t>(kind)] = [kind](wxWindow* parent, OoBuildContext& context, const OoEntryStyle& style,
                                                   int templateId) -> OoBaseEntry* {
      // Worked out when the page is made, not when the table is filled, so it follows the study
      // type of that moment: kind 3 gives true in a response surface study and false in a
      // factorial one, while the other kinds of this loop give false in both.
      const bool categoricPage = kind == 3 && context.studyType != kStudyFactorial;
      return new OoFactorsEntry(parent, context, style, templateId, categoricPage);
    };
  table[9] = [](wxWindow* parent, OoBuildContext& context, const OoEntryStyle& style, int templateId) {
    return new OoTaguchiFactorsEntry(parent, context, style, templateId);
  };
  table[10] = [](wxWindow* parent, OoBuildContext& context, const OoEntryStyle& style, int templateId) {
    return new OoCombinedFactorsEntry(parent, context, style, templateId);
  };
  table[13] = [](wxWindow* parent, OoBuildContext& context, const OoEntryStyle& style, int templateId) {
    return new OoEvaluationEntry(parent, context, style, templateId);
  };
  table[11] = [](wxWindow* parent, OoBuildContext& context, const OoEntryStyle& style, int templateId) {
    return new OoSplitPlotFactorialEntry(parent, context, style, templateId);
  };
  table[16] = [](wxWindow* parent, OoBuildContext& context, const OoEntryStyle& style, int templateId) {
    return new OoResponseEntry(parent, context, style, templateId);
  };
  table[17] = [](wxWindow* parent, OoBuildContext& context, const OoEntryStyle& style, int templateId) {
    return new OoResponsePowerEntry(parent, context, style, templateId);
  };
  // The optimal and user-defined set-up page makes its own template.
  table[14] = [](wxWindow* parent, OoBuildContext& context, const OoEntryStyle& style, int /*templateId*/) {
    return new OoAlgorithmicEntry(parent, context, style);
  };
  table[18] = [](wxWindow* parent, OoBuildContext& context, const OoEntryStyle& style, int /*templateId*/) {
    return new OoSimpleSampleEntry(parent, context, style);
  };
}

// Without a current builder the answer is false; context.splitPlotKind is not consulted here.
bool IsSplitPlotBuilder(const OoBuildContext& context) {
  const DesignBuilderInterface* builder = context.GetCurrentBuilder();
  return builder != nullptr && builder->IsSplitPlot();
}

// std::runtime_error keeps its own copy of the text, so the local buffer may go out of scope.
[[noreturn]] void ThrowUnavailable(int kind) {
  char text[64];
  std::snprintf(text, sizeof text, "Page kind %d is not available.", kind);
  throw std::runtime_error(text);
}

OoBaseEntry* MakeOne(int kind, int templateId, wxWindow* parent, OoBuildContext& context, const OoEntryStyle& style) {
  // The range is tested first because the lookup indexes the table with the kind; an empty maker
  // tests as false.
  if (kind < 0 || kind >= kBuildPageKindCount || !Makers()[static_cast<std::size_t>(kind)]) ThrowUnavailable(kind);
  const EntryPageLayout layout = EntryPageLayoutOf(kind, context);
  // Mode -1 leaves the table as it was. Any other layout is set before the maker runs, so that a
  // page reading the table in its constructor finds the kind's own mode.
  if (layout.mode >= 0)
    if (OoFactorTable* table = context.GetFactorTable()) {
      // SetLayout takes the shown kinds as keys with the value 1; page kind 5, for instance,
      // passes {0: 1, 1: 1}.
      std::map<int, int> shown;
      for (int k : layout.kinds) shown[k] = 1;
      table->SetLayout(layout.mode, shown, layout.splitPlotColumn);
    }
  OoBaseEntry* page = Makers()[static_cast<std::size_t>(kind)](parent, context, style, templateId);
  if (page == nullptr) return nullptr;
  const int help = EntryPageHelpId(kind, templateId, context);
  // An id of -1 hands the choice to the page's virtual GetHelpTopic, which is why this waits until
  // the page is constructed.
  page->SetHelpId(help >= 0 ? help : page->GetHelpTopic());
  OoWindowSpec spec = page->GetSpec();
  // The page starts hidden, so the caller has to show it. The rectangle is just a starting size,
  // since OnSize runs Layout again when the window is resized.
  spec.style = (spec.style | kStyleChild) & ~kStyleVisible;
  spec.rect = OoRect{0, 0, 400, 300};
  // When creation fails no window owns the page, so it is deleted here before the throw.
  if (page->CreateWnd(&spec) == 0) {
    delete page;
    throw std::runtime_error("The page's window could not be made.");
  }
  return page;
}

}  // namespace

// The earlier maker is moved out before its slot is overwritten, so a caller can put it back
// later. A kind out of range changes nothing and gets an empty maker, the same answer as for a
// slot that was empty.
EntryPageMaker SetEntryPageMaker(int kind, EntryPageMaker maker) {
  if (kind < 0 || kind >= kBuildPageKindCount) return {};
  EntryPageMaker previous = std::move(Makers()[static_cast<std::size_t>(kind)]);
  Makers()[static_cast<std::size_t>(kind)] = std::move(maker);
  return previous;
}

namespace {

// The table's factor kind of the context's current mixture group (2 or 3).
int CurrentComponentKind(const OoBuildContext& context) { return 2 + context.CtxGetComponentGroup(); }

}  // namespace

EntryPageLayout EntryPageLayoutOf(int kind, const OoBuildContext& context) {
  EntryPageLayout layout;
  // Set ahead of the switch for every kind; kind 9 turns it off again.
  layout.splitPlotColumn = IsSplitPlotBuilder(context);
  switch (kind) {
    // A mixture study's pages show its components, one row each.
    case 1:
      layout.mode = 1;
      // In a mixture study with component group 1 this gives {3}, with group 0 {2}; in other
      // studies it is the numeric kind, {1}.
      layout.kinds = {context.studyType == kStudyMixture ? CurrentComponentKind(context) : 1};
      break;
    case 2:
      layout.mode = 3;
      layout.kinds = {context.studyType == kStudyMixture ? CurrentComponentKind(context) : 1};
      break;
    case 3:
      layout.mode = 0;
      layout.kinds = {0};
      break;
    case 4:
      layout.mode = 0;
      layout.kinds = {0, 1};
      break;
    case 5:
      layout.mode = 5;
      layout.kinds = {0, 1};
      break;
    case 6:
      layout.mode = 0;
      layout.kinds = {CurrentComponentKind(context)};
      break;
    case 7:
      layout.mode = 2;
      layout.kinds = {0, 1};
      break;
    case 9:
      layout.mode = 4;
      layout.kinds = {0};
      layout.splitPlotColumn = false;
      break;
    default:
      break;
  }
  return layout;
}

int EntryPageHelpId(int kind, int templateId, const OoBuildContext& context) {
  const bool split = IsSplitPlotBuilder(context);
  switch (kind) {
    case 0:
      return templateId == 5217 ? 21802 : -1;
    case 3:
      return context.studyType == kStudyResponseSurface ? 30102 : -1;
    case 7:
      return templateId <= 0 ? (split ? 43104 : 40205) : -1;
    case 10:
      // Split-plot is tested before the design type: a user-defined design under a split-plot
      // builder gets 52101, not 51101.
      if (split) return 52101;
      if (context.designType == kDesignUserDefined) return 51101;
      if (context.designType == kDesignHistoricalData) return 51111;
      return 50101;
    case 11:
      return 43101;
    case 12:
      return 40202;
    case 13:
      return split ? 43106 : 40203;
    case 15:
      return 4;
    case 16:
      return context.studyType == kStudyFactorial ? 2 : 1;
    case 17:
      return split ? 8 : 3;
    default:
      return -1;
  }
}

// Both values must stand in the same row: a delta in row 0 and a sigma in row 1 still give false.
bool HasPowerInputs(const OoBuildContext& context) {
  const std::shared_ptr<OoResponseTable>& responses = context.GetResponseTable();
  if (responses == nullptr) return false;
  for (std::int32_t row = 0; row < responses->GetResponseCount(); ++row)
    if (!IsMissing(responses->GetDelta(row)) && !IsMissing(responses->GetSigma(row))) return true;
  return false;
}

OoBaseEntry* MakeEntryPage(int kind, int templateId, wxWindow* parent, OoBuildContext& context,
                           const OoEntryStyle& style) {
  if (kind >= kBuildPageNone || kind < 0) return nullptr;
  if (kind == kBuildPageResponsePower && !HasPowerInputs(context)) return nullptr;
  if (kind != kBuildPageEvaluation) return MakeOne(kind, templateId, parent, context, style);
  // The evaluation page fills itself as it is made; a design it could not
  // build takes the build a page of its own kind.
  OoBaseEntry* page = MakeOne(kind, templateId, parent, context, style);
  // Read after MakeOne, because making the page can build the design; an earlier look could miss
  // its runs.
  const OoDesign* design = context.CtxGetDesign();
  if (page != nullptr && design != nullptr && design->GetRunCount() > 0) return page;
  // The page has its window by now, so it goes through Destroy and not delete. Definitive
  // screening is tested before split-plot and wins when both hold. Its kind 5 page puts the factor
  // table in mode 5, whereas kinds 11 and 8 have mode -1 and leave the table alone.
  if (page != nullptr) page->Destroy();
  if (context.designType == kDesignDefinitiveScreening) return MakeOne(5, 5442, parent, context, style);
  if (IsSplitPlotBuilder(context)) return MakeOne(11, templateId, parent, context, style);
  return MakeOne(8, kFactorialTemplate, parent, context, style);
}
