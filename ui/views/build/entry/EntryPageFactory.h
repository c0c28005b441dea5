#pragma once
// The page factory of the design-build window: the page a builder's page
// kind (0 to 19) stands for, made as a child of the window. A table of
// makers by kind, which the page classes enter (SetEntryPageMaker); before a
// factor page is made the context's factor table is set to the kind's layout
// mode and factor kinds; the help id follows the kind as tabled. Kind 19, and
// the power page (17) when no response has both a delta and a sigma, make no
// page: the build is finished. An evaluation page (13) whose design has no
// runs gives way to the kind 5 page (template 5442) for a definitive
// screening design, the kind 11 page for a split-plot builder, else kind 8.
#include <functional>
#include <set>

class OoBaseEntry;
class OoBuildContext;
struct OoEntryStyle;
class wxWindow;

// Makes the page (without its window) in parent.
using EntryPageMaker =
    std::function<OoBaseEntry*(wxWindow* parent, OoBuildContext& context, const OoEntryStyle& style, int templateId)>;

// Enters the maker of a kind (empty: none) and answers the one before.
EntryPageMaker SetEntryPageMaker(int kind, EntryPageMaker maker);

// The factor table's layout a kind asks for: the mode and the factor kinds
// shown (0 categoric, 1 numeric, 2 and 3 the mixture groups); mode -1 for a
// kind that sets none.
struct EntryPageLayout {
  int mode = -1;
  std::set<int> kinds;
  bool splitPlotColumn = true;
};
EntryPageLayout EntryPageLayoutOf(int kind, const OoBuildContext& context);
// The help id the factory gives a page of the kind and template; -1 leaves
// the page's own (GetHelpTopic).
int EntryPageHelpId(int kind, int templateId, const OoBuildContext& context);
// Whether some response has both power inputs (delta and sigma).
bool HasPowerInputs(const OoBuildContext& context);

// The page of the kind with its window made, hidden, in parent; null for
// no page. A kind without a maker throws std::runtime_error "Page kind %d is
// not available.".
OoBaseEntry* MakeEntryPage(int kind, int templateId, wxWindow* parent, OoBuildContext& context,
                           const OoEntryStyle& style);
