#pragma once
// GraphUiHook: what graphs and their holders need of the window layer that
// the drawing layer cannot give itself: popup menus, the mouse cursor, the
// keyboard state, the mouse capture, print jobs and the Office exports. The
// window layer installs its own hook; without one the defaults hold: menus
// are dismissed, keys are up, nothing is shown, and an Office export tells
// the user it is not available.
#include "drawing/holder/OoMenuItem.h"
#include "foundation/values/OoColor.h"
#include "foundation/values/OoFloatRange.h"
#include "foundation/values/OoPoint.h"
#include "foundation/values/OoRef.h"
#include "foundation/runtime/VirtualKeys.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// A row of the flag-rows dialog: its text and whether the flag shows it.
struct OoFlagRowChoice {
  std::string text;
  bool shown = true;
};

// Mouse cursor kinds of graphs: the program's own cursors 2 to 4 are the
// cursor resources 6220 to 6222 (3 shows while a graph pans).
enum EGraphCursor : int {
  kCursorArrow = 0,
  kCursorCross = 1,
  kCursorProgram1 = 2,
  kCursorPan = 3,
  kCursorProgram3 = 4,
  kCursorHand = 5,
  kCursorText = 6,
  kCursorSizeWestEast = 7,
  kCursorWait = 8,
};

// The five texts of the coordinate prompt of a new reference line: the end
// points' values in the axes' formats and the label.
struct OoReflinePromptTexts {
  std::string x1;
  std::string x2;
  std::string y1;
  std::string y2;
  std::string label;
};

// What the "Reference line preferences" sheet reports when accepted:
// whether UseUniqueReflineColors changed, and whether the line's label
// should be placed anew (a label given to a line that had none).
struct OoReflineSheetResult {
  bool uniqueColorsChanged = false;
  bool placeMainLabel = false;
};

// Virtual key codes asked of IsKeyDown: kKeyShift and kKeyControl
// (foundation/runtime/VirtualKeys.h).

// Office export commands.
inline constexpr int kCommandExportPowerpoint = 7004;
inline constexpr int kCommandExportWord = 7021;

// The records sheet's mode of the 3D surface graphs.
inline constexpr int kGraphSheetSurfaceMode = 2;

class OoAxisSettings;
class OoFilter;
struct OoInterLineChoices;
class OoModelGraphData;
class OoRefLineInfo;
class OoReflineRecord;
struct OoLevelSettings;

class GraphUiHook {
 public:
  GraphUiHook() = default;
  GraphUiHook(const GraphUiHook&) = delete;
  GraphUiHook& operator=(const GraphUiHook&) = delete;
  virtual ~GraphUiHook();

  // Shows the menu at the screen point over the window and answers the id
  // chosen, 0 when the menu was dismissed.
  virtual int ShowPopupMenu(void* window, const std::vector<OoMenuItem>& items, const OoPoint& screenPoint);
  // Kinds 0 to 8 (EGraphCursor); any other kind leaves the cursor as it is.
  virtual void SetGraphCursor(int kind);
  virtual bool IsKeyDown(int key);
  virtual void ReleaseMouseCapture();
  // Starts the print dialog for the window's printout; true when printed.
  virtual bool Print(void* window, const std::string& title);
  // Puts the clipboard picture on a new PowerPoint slide (7004) or into a
  // Word document (7021), or the tables a grid copied into Word (7002) or
  // PowerPoint (7003) through the installed Office export starter. Without
  // one the user is told that the export is not available; the answer is
  // false then.
  virtual bool StartOfficeExport(int command);
  // The colour dialog with the title over the window, preset to the colour:
  // the colour chosen, none when the user cancels (so without a hook).
  virtual std::optional<OoColor> ChooseColor(void* window, const std::string& title, OoColor color);
  // The graph text editor (titled "Edit Text") over the window with the text
  // and its default at hand: the edited text, none when the user cancels
  // (so without a hook).
  virtual std::optional<std::string> EditGraphText(void* window, const std::string& text,
                                                   const std::string& defaultText);
  // The one-line label editor (titled "Edit Text") with the text and its
  // default: the edited text, none when the user cancels. The default is
  // the graph text editor's answer, so a hook that only knows that editor
  // serves labels too.
  virtual std::optional<std::string> EditGraphLabel(void* window, const std::string& text,
                                                    const std::string& defaultText);
  // The plain text editor over the window (the caller offers no default;
  // the window form's "Default" gives back the opening text): the edited
  // text, none when the user cancels (so without a hook).
  virtual std::optional<std::string> EditPlainGraphText(void* window, const std::string& text);
  // The "Edit Legend" dialog of a colour range in the number format, with
  // the data it colours and two extra values (the standard errors of the
  // range's ends, or missing): the range the user set, none when the user
  // cancels (so without a hook).
  virtual std::optional<OoFloatRange> EditLegendPosition(void* window, const OoFilter* format,
                                                         const OoFloatRange& range, OoModelGraphData* data,
                                                         double lowExtra, double highExtra);
  // The flag-rows dialog over the window, one check box per row: the shown
  // state of every row when the user accepts, none when the user cancels
  // (so without a hook).
  virtual std::optional<std::vector<bool>> EditFlagRows(void* window, const std::vector<OoFlagRowChoice>& rows);
  // The "Contour Level" dialog over the window with the value and the
  // contour's format (the window form shows the value in General, so it is
  // never rounded to the labels' decimals): the value the user accepts, none
  // when the user cancels (so without a hook).
  virtual std::optional<double> EditContourLevel(void* window, double value, const OoRef<OoFilter>& format);
  // The "Reference Line" prompt (dialog 5407 horizontal, 5408 segment, 5409
  // vertical) with the texts: the edited texts, none when the user cancels
  // (so without a hook).
  virtual std::optional<OoReflinePromptTexts> PromptReflineCoordinates(void* window, int dialogId,
                                                                       const OoReflinePromptTexts& texts);
  // The "Reference line preferences" sheet: the line page (template 5412
  // segment, 5414 vertical, 5415 horizontal) edits the line, reading and
  // writing its coordinates through the axes' filters; the global page
  // (5410) writes the reference-line preferences and the font and may set
  // every line's font height in the list. The result when the user accepts;
  // none, with nothing changed, when the user cancels (so without a hook).
  virtual std::optional<OoReflineSheetResult> EditReflinePreferences(void* window, int lineTemplate,
                                                                     OoReflineRecord& line, OoRefLineInfo& lines,
                                                                     const OoFilter* xFilter, const OoFilter* yFilter);
  // The graph preferences sheet over the window, opened at the page (-1: no
  // page chosen): true when the user accepts (never without a hook).
  virtual bool ShowGraphPreferencesSheet(void* window, int page);
  // The graph preferences sheet over the window with its pages' records:
  // the contour levels page when levels is given and one axis page per
  // record, all edited in place; mode 1 for the model graphs, 2 for the
  // surface graphs (kGraphSheetSurfaceMode: the sheet shows the surface
  // page in place of the XY one). True when the user accepts; without a hook
  // the sheet is cancelled.
  virtual bool EditGraphPreferenceRecords(void* window, int mode, OoLevelSettings* levels,
                                          std::vector<OoAxisSettings>& axes);
  // The graph preferences sheet of a response line graph: one axis page per
  // record and, when lines is given, the "Interaction Lines" page, all edited
  // in place. True when the user accepts; without a hook the sheet is
  // cancelled.
  virtual bool EditLineGraphPreferences(void* window, std::vector<OoAxisSettings>& axes, OoInterLineChoices* lines);
  // The sheet on a graph's axis records (either may be null), edited in
  // place: true when the user accepts (never without a hook).
  virtual bool EditAxisSettings(void* window, OoAxisSettings* xAxis, OoAxisSettings* yAxis);
  // The "Graph Preferences" sheet of the effects graphs over the window, its
  // axis page on the record (none without one), edited in place: true when
  // the user accepts (never without a hook).
  virtual bool ShowEffectsGraphPreferences(void* window, OoAxisSettings* axis);
};

// The Office export behind the hook's default StartOfficeExport: installed
// at program start (and by tests); without one the default tells the user
// the export is not available. Answers the previous one.
using OfficeExportStarter = std::function<bool(int command)>;
OfficeExportStarter SetOfficeExportStarter(OfficeExportStarter starter);

// Installs the hook (null: the defaults) and answers the previous one. Not
// owned.
GraphUiHook* SetGraphUiHook(GraphUiHook* hook);
// The installed hook, or the defaults.
GraphUiHook& GetGraphUiHook();

// Shorthands through the installed hook.
int ShowGraphPopupMenu(void* window, const std::vector<OoMenuItem>& items, const OoPoint& screenPoint);
void SetGraphCursor(int kind);
bool IsKeyDown(int key);
void ReleaseMouseCapture();
bool StartOfficeExport(int command);
// The colour dialog titled "Color of " and the name.
std::optional<OoColor> ChooseColorFor(const std::string& name, OoColor color, void* window);
std::optional<std::string> EditGraphText(void* window, const std::string& text, const std::string& defaultText);
std::optional<std::string> EditGraphLabel(void* window, const std::string& text, const std::string& defaultText);
std::optional<std::string> EditPlainGraphText(void* window, const std::string& text);
std::optional<OoFloatRange> EditLegendPosition(void* window, const OoFilter* format, const OoFloatRange& range,
                                               OoModelGraphData* data, double lowExtra, double highExtra);
std::optional<std::vector<bool>> EditFlagRows(void* window, const std::vector<OoFlagRowChoice>& rows);
std::optional<double> EditContourLevel(void* window, double value, const OoRef<OoFilter>& format);
std::optional<OoReflinePromptTexts> PromptReflineCoordinates(void* window, int dialogId,
                                                             const OoReflinePromptTexts& texts);
std::optional<OoReflineSheetResult> EditReflinePreferences(void* window, int lineTemplate, OoReflineRecord& line,
                                                           OoRefLineInfo& lines, const OoFilter* xFilter,
                                                           const OoFilter* yFilter);
bool ShowGraphPreferencesSheet(void* window, int page);
bool EditGraphPreferenceRecords(void* window, int mode, OoLevelSettings* levels, std::vector<OoAxisSettings>& axes);
bool EditLineGraphPreferences(void* window, std::vector<OoAxisSettings>& axes, OoInterLineChoices* lines);
bool EditAxisSettings(void* window, OoAxisSettings* xAxis, OoAxisSettings* yAxis);
bool ShowEffectsGraphPreferences(void* window, OoAxisSettings* axis);
