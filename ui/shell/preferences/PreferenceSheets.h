#pragma once
// The preference sheets: the program's sheet (F8, "Tessaryn preferences",
// a tree of the categories "General", "Graphs" and "Computation"), the
// preference manager, the evaluation and optimization options, the graph
// sheet and the effects graph sheet. Each sheet and its pages live for one
// call; what outlives it is in the preference tables, their store and the
// two remembered page ids.
//
// Every page comes from the page table: a row names its category, template,
// label and factory. The Display page's factory is built in; the pages of
// later parts of the program install theirs (SetPreferencePageFactory). A
// row without a factory is left out of its sheet.
//
// A sheet opens on the page whose template is the remembered id (searched
// from the last page) when that page's index is above 0, else on its first
// page; OK stores the active page's template as the remembered id. A table
// whose file could not be written is reported once after the sheet closes
// (message 168); the values stay in memory for the run.
#include <functional>
#include <memory>
#include <string>
#include <vector>

class OoAxisSettings;
struct OoInterLineChoices;
struct OoLevelSettings;
class OoSmartPage;
class wxWindow;

// The template id of the page active at the last OK of the program or graph
// sheet; -1 at start. Not saved between runs.
int& LastPreferencePageId();
// The same for the effects graph sheet; 0 at start, which matches no page.
int& LastEffectsPreferencePageId();

// What a page factory gets: the record an axis, contour or interaction-lines
// page edits in place (null for the others), the title it is listed under,
// and the evaluation page's FDS-space flag (on but in the evaluation
// options sheet, whose caller gives it).
struct PreferencePageContext {
  void* record = nullptr;
  std::string title;
  bool fdsSpace = true;
};
using PreferencePageFactory = std::function<std::unique_ptr<OoSmartPage>(const PreferencePageContext&)>;

// One row of the page table.
struct PreferencePageRow {
  std::string category;
  int templateId = 0;
  std::string label;
  PreferencePageFactory factory;
};

// Templates of the pages in the table.
inline constexpr int kDisplayPrefsTemplate = 5229;
inline constexpr int kAnalysisPrefsTemplate = 5250;
inline constexpr int kColorFontPrefsTemplate = 5231;
inline constexpr int kPathPrefsTemplate = 5421;
inline constexpr int kGenGraphPrefsTemplate = 5228;
inline constexpr int kGraphSpecPrefsTemplate = 5334;
inline constexpr int kGraphEffectsPrefsTemplate = 5336;
inline constexpr int k3DGraphPrefsTemplate = 5335;
inline constexpr int kOptimizeOptionsTemplate = 5248;
inline constexpr int kAlgOptionsTemplate = 5347;
inline constexpr int kEvalOptionsTemplate = 5308;
inline constexpr int kAdvMathPrefsTemplate = 5424;
inline constexpr int kMiscPrefsTemplate = 5232;
inline constexpr int kAxisPrefsTemplate = 5234;
inline constexpr int kContourLevelsTemplate = 5255;
inline constexpr int kInterLinesTemplate = 5291;

// The program sheet's rows, in order (twelve), then the rows of the pages
// only the other sheets hold (manage, axis, contours, interaction lines).
const std::vector<PreferencePageRow>& PreferencePageTable();
// Installs (or, with an empty factory, removes) the factory of a template's
// row; false when the table has no such row.
bool SetPreferencePageFactory(int templateId, PreferencePageFactory factory);

// The program's sheet over the parent; true on OK.
bool ShowPreferencesSheet(wxWindow* parent);
// The preference manager ("Tessaryn manage preferences"); true on OK (or a
// page applied). False, with no sheet shown, while its page is not installed.
bool ShowManagePreferencesSheet(wxWindow* parent);
// The evaluation options, the FDS-space flag given to the page before the
// sheet runs; with Apply. True on OK (or Apply).
bool ShowEvaluationOptions(bool fdsSpace);
// The optimization options; with Apply. True on OK (or Apply).
bool ShowOptimizationOptions();
// The graph sheet: an axis page per non-null axis record (titled with its
// name), the contour page with a levels record, the interaction-lines page
// with a lines record, then "Surface Graphs" (surface) or "XY Graphs", "All
// Graphs" and "Fonts and Colors". The records are edited in place on OK.
bool ShowGraphPreferencesSheet(OoLevelSettings* levels, const std::vector<OoAxisSettings*>& axes,
                               OoInterLineChoices* lines, wxWindow* graphWindow, bool surface);
// The effects graph sheet: the axis page first when a record is given, then
// "Effects Graphs", "XY Graphs", "All Graphs", "Fonts and Colors".
bool ShowEffectsGraphPreferences(wxWindow* parent, OoAxisSettings* axis);
