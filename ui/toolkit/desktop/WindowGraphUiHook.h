#pragma once
// The window layer's form of the graph UI hook on wxWidgets: popup menus
// shown over the window (a wxWindow*) as OoPopupMenu records, the mouse
// cursors (the program's own 2 to 4 from the cursor resources 6220 to
// 6222), the keyboard state by virtual key, the release of the mouse
// capture, the colour dialog, the graph text editor, the flag-rows list, the
// sheet over a model graph's page records (GraphRecordsSheet.h) and the axis
// sheet of the diagnostic graphs ("Graph Preferences" with an OoEditAxis page
// per record). Printing and the Office exports keep the hook's defaults. The
// graph text, label and contour level editors are the program's own once the
// shell enters them (SetGraphTextEditor, SetGraphLabelEditor,
// SetContourLevelEditor); the plain text editor of run comments is the graph
// text editor with the opening text as its default. Installed once the toolkit is initialised;
// RemoveWindowGraphUiHook puts back what was installed before.
//
// The program's own preference sheets live above the toolkit: the shell
// enters them (SetGraphSheetHandlers). With them the hook's graph sheets,
// effects sheet and flag lines are those; without them the graph and
// effects sheets answer false, the records sheets stay the toolkit's and the
// flag rows are a plain multiple-choice list.
#include "drawing/holder/GraphUiHook.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class OoAxisSettings;
class OoFilter;
class OoModelGraphData;
struct OoInterLineChoices;
struct OoLevelSettings;
class wxCursor;
class wxWindow;

struct GraphSheetHandlers {
  // The "Graph Preferences" sheet: an axis page per record, the "Contours"
  // page with a levels record, the interaction-lines page with a record,
  // the surface or XY page, "All Graphs", "Fonts and Colors"; true when
  // accepted.
  std::function<bool(wxWindow* parent, OoLevelSettings* levels, const std::vector<OoAxisSettings*>& axes,
                     OoInterLineChoices* lines, bool surface)>
      graphSheet;
  // The effects graphs' sheet on the axis record (or none); true when accepted.
  std::function<bool(wxWindow* parent, OoAxisSettings* axis)> effectsSheet;
  // The flag lines dialog: the shown states when accepted, none on cancel.
  std::function<std::optional<std::vector<bool>>(const std::vector<OoFlagRowChoice>& rows)> flagLines;
};
// Enters the handlers (empty ones: none) and answers the previous ones.
GraphSheetHandlers SetGraphSheetHandlers(GraphSheetHandlers handlers);

// The graph text editor over the parent with the text and its default: the
// edited text, none when the user cancels.
using GraphTextEditor = std::function<std::optional<std::string>(wxWindow* parent, const std::string& text,
                                                                 const std::string& defaultText)>;
// Enters the program's graph text editor (empty: the toolkit's text entry
// box, which offers no default) and answers the previous one.
GraphTextEditor SetGraphTextEditor(GraphTextEditor editor);

// The one-line label editor over the parent with the text, its default and
// the title: the edited text, none when the user cancels.
using GraphLabelEditor = std::function<std::optional<std::string>(
    wxWindow* parent, const std::string& text, const std::string& defaultText, const std::string& title)>;
// Enters the program's label editor (empty: labels go to the graph text
// editor) and answers the previous one. A label of several lines always
// goes to the graph text editor, so no line is lost in a one-line box.
GraphLabelEditor SetGraphLabelEditor(GraphLabelEditor editor);

// The contour level editor over the parent with the level and its number
// format: the level accepted, none when the user cancels.
using ContourLevelEditor =
    std::function<std::optional<double>(wxWindow* parent, double level, const OoRef<OoFilter>& format)>;
// Enters the program's contour level editor (empty: the level cannot be
// edited, the click acts as cancelled) and answers the previous one.
ContourLevelEditor SetContourLevelEditor(ContourLevelEditor editor);

// The colour legend's range editor over the parent: the number filter of
// the response axis, the current range, the graph data and the scaled ends
// (missing without a scaled column): the range the user accepted, none when
// the user cancels.
using LegendRangeEditor =
    std::function<std::optional<OoFloatRange>(wxWindow* parent, const OoFilter* format, const OoFloatRange& range,
                                              OoModelGraphData* data, double scaledLow, double scaledHigh)>;
// Enters the program's legend editor (empty: the legend cannot be edited,
// the click acts as cancelled) and answers the previous one.
LegendRangeEditor SetLegendEditor(LegendRangeEditor editor);
// The "Reference Line" prompt of a line being drawn (template 5407, 5408 or
// 5409) over the parent: the edited texts, none when the user cancels.
using ReflinePrompt = std::function<std::optional<OoReflinePromptTexts>(wxWindow* parent, int dialogId,
                                                                        const OoReflinePromptTexts& texts)>;
// Enters the program's prompt (empty: the prompt is cancelled, the line
// stays where it was drawn) and answers the previous one.
ReflinePrompt SetReflinePrompt(ReflinePrompt prompt);
// The sheet "Reference line preferences" over the parent, on the line page
// of that template: what the graph must do next, none when cancelled.
using ReflineSheet = std::function<std::optional<OoReflineSheetResult>(
    wxWindow* parent, int lineTemplate, OoReflineRecord& line, OoRefLineInfo& lines, const OoFilter* xFilter,
    const OoFilter* yFilter)>;
// Enters the program's sheet (empty: it is cancelled) and answers the
// previous one.
ReflineSheet SetReflineSheet(ReflineSheet sheet);

void InstallWindowGraphUiHook();
void RemoveWindowGraphUiHook();

// The cursor a graph cursor kind 0 to 8 shows (kept once loaded); a cursor
// that is not IsOk() for any other kind.
const wxCursor& GraphCursorOf(int kind);
// Whether the kind shows one of the program's own cursor resources.
bool IsProgramCursor(int kind);
