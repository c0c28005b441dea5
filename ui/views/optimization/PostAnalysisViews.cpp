/*
 * Provides the post-analysis guide page, a fixed message window, and the coefficients table view.
 * The table view keeps its options as int members that the menu items are linked to, and
 * CreateWindow turns their current values into table data and a new grid. The two colour options
 * also travel through the general preferences: the constructor reads them and CreateWindow writes
 * them back. The table is shared between the view and its grid, so the view can fill it again for
 * the next window.
 */
#include "ui/views/optimization/PostAnalysisViews.h"

#include "document/study/CoefficientsTableFactory.h"
#include "document/study/OoDocument.h"
#include "foundation/text/RichText.h"
#include "preferences/groups/OoFontPrefs.h"
#include "preferences/groups/OoGeneralPrefs.h"
#include "reports/analysis/OoCoefficientsTable.h"
#include "preferences/groups/RememberedOptions.h"

#include <stdexcept>

namespace {

// Help index of the first check item; an index minus this base gives the position in kItems.
constexpr int kHelpItemFirst = 1000;

// Brings a truth value to exactly 0 or 1, the form in which the linked members and the preferences
// hold it.
int Flag(bool on) { return on ? 1 : 0; }

}  // namespace

// ---------------------------------------------------------------- the guide page

std::string OoPostAnalysisView::Caption() {
  // The second code switches bold off again, so the style ends with the caption.
  return MakeRichCode(kRichBold, true) + "Post-Analysis Choices" + MakeRichCode(kRichBold, false);
}

std::string OoPostAnalysisView::Text() {
  return "\n\n1. Point Prediction - enter your desired operating conditions and discover\n"
         "     your predicted response values with confidence intervals.\n\n"
         "2. Confirmation - compare the results predicted by the models\n"
         "     to the outcomes of a confirmation experiment.\n\n"
         "3. Coefficients Table - summarize the coefficients or p-values in your model.";
}

OoPrintableWindow* OoPostAnalysisView::CreateWindow() {
  OoMessageWindow* window = CreateMessageWindow(Text(), Caption(), 1);
  if (window != nullptr) window->SetHelpId(kPostAnalysisHelpId);
  return window;
}

// ---------------------------------------------------------------- the coefficients table

OoSummaryGridView::OoSummaryGridView(wxWindow* parent, int controlId, std::shared_ptr<OoTable> table)
    : OoExportableGridView(parent, controlId, std::move(table), "OoSummaryGridView", GetSheetFont()) {}

// A view never exists without a table: a failed creation throws before any option is read. The
// legend item starts enabled only when p-value colours are on, whatever the legend's own setting
// is.
OoCoefTableView::OoCoefTableView(OoDocument& document) : m_document(document) {
  std::unique_ptr<OoCoefficientsTable> table = CreateCoefficientsTable(document);
  if (!table) throw std::runtime_error("The coefficients table could not be made.");
  m_table = std::move(table);
  const OoGeneralPrefs& prefs = GetGeneralPrefs();
  pValueColors = Flag(prefs.GetFlag(OoGeneralPrefs::kShowPValColors));
  colorLegend = Flag(prefs.GetFlag(OoGeneralPrefs::kShowPValColorLegend));
  legendEnabled = pValueColors;
}

// Stores the colour choices before building, so a view constructed later starts with the ones last
// shown. Any nonzero member is saved as 1.
OoPrintableWindow* OoCoefTableView::CreateWindow() {
  OoGeneralPrefs& prefs = GetGeneralPrefs();
  prefs.SetValue(OoGeneralPrefs::kShowPValColorLegend, OoValue(Flag(colorLegend != 0)));
  prefs.SetValue(OoGeneralPrefs::kShowPValColors, OoValue(Flag(pValueColors != 0)));
  SaveRememberedOptions(prefs);
  m_table->BuildData(showPValues != 0, showCoefficients != 0, showAllTerms, pValueColors, colorLegend);
  if (showPValues > 1) showPValues = 0;
  if (showAllTerms > 1) showAllTerms = 0;
  // The view makes the grid's window itself (RebuildWindow).
  auto* grid = new OoSummaryGridView(GetHostPane(), kCoefTableGridId, m_table);
  grid->SetHelpId(kCoefTableHelpId);
  grid->Controller().SetHeaderValues(80, 40, true, 0);
  // The print option takes a byte, so any nonzero border setting becomes 1.
  grid->PutPrintOption(static_cast<std::uint8_t>(cellBorders != 0 ? 1 : 0));
  return grid;
}

// The copy gets its own table from the document through the constructor, not a share in this one.
// The constructor also loads the colour options from the preferences, so they are overwritten here
// with this view's values. A new option member has to be added to this list, or a copy falls back
// to its default.
OoView* OoCoefTableView::Clone() {
  auto* copy = new OoCoefTableView(m_document);
  copy->showPValues = showPValues;
  copy->showCoefficients = showCoefficients;
  copy->showAllTerms = showAllTerms;
  copy->cellBorders = cellBorders;
  copy->pValueColors = pValueColors;
  copy->colorLegend = colorLegend;
  copy->legendEnabled = legendEnabled;
  return copy;
}

// Turning the colours off only disables the legend item; colorLegend keeps its value, so the
// earlier choice returns when the colours come back on.
void OoCoefTableView::HandleCommand(const OoPropertyKey& key) {
  if (key.id == kMenuPValueColors) legendEnabled = Flag(pValueColors != 0);
}

// The order of the check items is tied to kItems in GetHelpMessage: an item added, removed or
// moved here needs the same change there. Separators have no entry in that list.
void OoCoefTableView::AddViewMenuItems(OoMenu& menu) {
  menu.AddCheckItem(kMenuCoefCellBorders, "Show Cell &Borders");
  menu.AddCheckItem(kMenuShowAllTerms, "Show &All Terms");
  menu.AddSeparator();
  menu.AddCheckItem(kMenuShowCoefficients, "Show Coe&fficients");
  menu.AddCheckItem(kMenuShowPValues, "Show &p-values");
  menu.AddSeparator();
  menu.AddCheckItem(kMenuPValueColors, "Use p-value C&olors");
  menu.AddCheckItem(kMenuColorLegend, "Show Color &Legend");
  AddPopOutAndBarItems(menu);
}

// The links hold the addresses of this view's members, so a copied view has to link its own.
void OoCoefTableView::LinkValues() {
  LinkValue(OoPropertyKey(kMenuCoefCellBorders), OoLink(&cellBorders));
  LinkValue(OoPropertyKey(kMenuShowAllTerms), OoLink(&showAllTerms));
  LinkValue(OoPropertyKey(kMenuShowCoefficients), OoLink(&showCoefficients));
  LinkValue(OoPropertyKey(kMenuShowPValues), OoLink(&showPValues));
  LinkValue(OoPropertyKey(kMenuPValueColors), OoLink(&pValueColors));
  LinkValue(OoPropertyKey(kMenuColorLegend), OoLink(&colorLegend));
  // The same menu id is linked twice: the plain key carries the check mark, the "enab" key whether
  // the item can be chosen.
  LinkValue(OoPropertyKey(kMenuColorLegend, "enab"), OoLink(&legendEnabled));
}

std::string OoCoefTableView::GetHelpMessage(int index) {
  // The check items' automatic ids, in the order they are added.
  static const char* const kItems[] = {
      "Toggle cell borders on/off",
      "Toggle hiding terms with no value",
      "Show table of response model coefficients",
      "Show table of response model p-values",
      "Toggle p-value colors on/off",
      "Toggle p-value color legend on/off",
  };
  // Six texts cover 1000 to 1005: index 1004 gives kItems[4], the p-value colours, while 1006
  // passes this test and goes on to the checks below.
  if (index >= kHelpItemFirst && index < kHelpItemFirst + static_cast<int>(std::size(kItems)))
    return kItems[index - kHelpItemFirst];
  if (index == kCmdPopOutView) return "Copies the current view to a separate window";
  return "Missing help message";
}

OoView* NewPostAnalysisView() { return new OoPostAnalysisView; }

OoView* NewCoefTableView(OoDocument& document) { return new OoCoefTableView(document); }

// Both creators ignore the node, and the guide page needs no document either.
void RegisterPostAnalysisViews(const OoViewRegistrar& enter) {
  if (!enter) return;
  enter(kPostAnalysisViewKind, [](OoDocument&, OoNodeId) { return NewPostAnalysisView(); });
  enter(kCoefTableViewKind, [](OoDocument& document, OoNodeId) { return NewCoefTableView(document); });
}
