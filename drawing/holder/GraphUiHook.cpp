/*
 * Routes requests for menus, dialogs, cursor and keyboard state to one replaceable hook object.
 * The free functions fetch the current hook on each call and forward to its virtual methods; when
 * none is installed, a plain GraphUiHook answers with its defaults. Those mostly behave as if the
 * user had cancelled at once, so callers need no test for a missing window layer. The Office
 * export has a second slot, a starter function, which the default method consults. Neither slot is
 * locked.
 */
#include "drawing/holder/GraphUiHook.h"

#include "factors/filters/OoFilter.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"

#include <utility>

namespace {

// Not owned: whoever installs a hook must keep it alive until another one, or null, takes its
// place.
GraphUiHook* g_hook = nullptr;
// Read only by the default StartOfficeExport, so a hook that overrides that method without calling
// the base bypasses it.
OfficeExportStarter g_officeStarter;

}  // namespace

GraphUiHook::~GraphUiHook() = default;

// 0 stands for a dismissed menu, so it can't serve as the id of a real item.
int GraphUiHook::ShowPopupMenu(void*, const std::vector<OoMenuItem>&, const OoPoint&) { return 0; }

void GraphUiHook::SetGraphCursor(int) {}

bool GraphUiHook::IsKeyDown(int) { return false; }

void GraphUiHook::ReleaseMouseCapture() {}

bool GraphUiHook::Print(void*, const std::string&) { return false; }

// The starter's answer is passed on unchanged. Only when none is installed does the message box
// appear, and the answer is then false.
bool GraphUiHook::StartOfficeExport(int command) {
  if (g_officeStarter) return g_officeStarter(command);
  OoMessageBoxRequest request;
  request.id = kMsgOfficeExportUnavailable;
  request.text = GetMessageText(kMsgOfficeExportUnavailable);
  request.caption = "Warning";
  DisplayMessageBox(request);
  return false;
}

// Answers none, not the colour passed in, because a returned colour would read as the user's
// choice.
std::optional<OoColor> GraphUiHook::ChooseColor(void*, const std::string&, OoColor) { return std::nullopt; }

std::optional<std::string> GraphUiHook::EditGraphText(void*, const std::string&, const std::string&) {
  return std::nullopt;
}

std::optional<std::string> GraphUiHook::EditGraphLabel(void* window, const std::string& text,
                                                       const std::string& defaultText) {
  // A virtual call, so a hook that overrides just EditGraphText gets label edits as well.
  return EditGraphText(window, text, defaultText);
}

// Does not forward to EditGraphText as the label editor does: a hook has to override this one to
// offer plain text editing.
std::optional<std::string> GraphUiHook::EditPlainGraphText(void*, const std::string&) { return std::nullopt; }

std::optional<OoFloatRange> GraphUiHook::EditLegendPosition(void*, const OoFilter*, const OoFloatRange&,
                                                            OoModelGraphData*, double, double) {
  return std::nullopt;
}

// None means cancelled, which differs from an accepted list with every flag off.
std::optional<std::vector<bool>> GraphUiHook::EditFlagRows(void*, const std::vector<OoFlagRowChoice>&) {
  return std::nullopt;
}

std::optional<double> GraphUiHook::EditContourLevel(void*, double, const OoRef<OoFilter>&) { return std::nullopt; }

std::optional<OoReflinePromptTexts> GraphUiHook::PromptReflineCoordinates(void*, int, const OoReflinePromptTexts&) {
  return std::nullopt;
}

// The line and the list come in as changeable references; this default leaves both untouched, as a
// cancelled sheet must.
std::optional<OoReflineSheetResult> GraphUiHook::EditReflinePreferences(void*, int, OoReflineRecord&, OoRefLineInfo&,
                                                                        const OoFilter*, const OoFilter*) {
  return std::nullopt;
}

bool GraphUiHook::ShowGraphPreferencesSheet(void*, int) { return false; }

// The levels and axis records are edited in place by a real sheet, so false here also means that
// they are unchanged.
bool GraphUiHook::EditGraphPreferenceRecords(void*, int, OoLevelSettings*, std::vector<OoAxisSettings>&) {
  return false;
}

bool GraphUiHook::EditLineGraphPreferences(void*, std::vector<OoAxisSettings>&, OoInterLineChoices*) { return false; }

bool GraphUiHook::EditAxisSettings(void*, OoAxisSettings*, OoAxisSettings*) { return false; }

bool GraphUiHook::ShowEffectsGraphPreferences(void*, OoAxisSettings*) { return false; }

// Answering the previous hook lets a caller install its own for a while and then put the old one
// back. Null brings back the defaults.
GraphUiHook* SetGraphUiHook(GraphUiHook* hook) {
  GraphUiHook* previous = g_hook;
  g_hook = hook;
  return previous;
}

// The fallback object is built on first use and lasts until the program ends. Ask again for each
// call instead of keeping the reference, since SetGraphUiHook may change which object answers.
GraphUiHook& GetGraphUiHook() {
  static GraphUiHook defaults;
  return g_hook ? *g_hook : defaults;
}

int ShowGraphPopupMenu(void* window, const std::vector<OoMenuItem>& items, const OoPoint& screenPoint) {
  return GetGraphUiHook().ShowPopupMenu(window, items, screenPoint);
}

void SetGraphCursor(int kind) { GetGraphUiHook().SetGraphCursor(kind); }

bool IsKeyDown(int key) { return GetGraphUiHook().IsKeyDown(key); }

void ReleaseMouseCapture() { GetGraphUiHook().ReleaseMouseCapture(); }

// The old starter is moved out as the new one moves in, so it can be reinstalled later. An empty
// function brings back the "not available" message.
OfficeExportStarter SetOfficeExportStarter(OfficeExportStarter starter) {
  return std::exchange(g_officeStarter, std::move(starter));
}

bool StartOfficeExport(int command) { return GetGraphUiHook().StartOfficeExport(command); }

// The window comes last here but first in the hook's method. The name "Grid" gives the title
// "Color of Grid".
std::optional<OoColor> ChooseColorFor(const std::string& name, OoColor color, void* window) {
  return GetGraphUiHook().ChooseColor(window, "Color of " + name, color);
}

std::optional<std::string> EditGraphText(void* window, const std::string& text, const std::string& defaultText) {
  return GetGraphUiHook().EditGraphText(window, text, defaultText);
}

// Goes through the hook's label method, whose default turns to its text editor, so calling
// EditGraphText here would skip a hook's own label editor.
std::optional<std::string> EditGraphLabel(void* window, const std::string& text, const std::string& defaultText) {
  return GetGraphUiHook().EditGraphLabel(window, text, defaultText);
}

std::optional<std::string> EditPlainGraphText(void* window, const std::string& text) {
  return GetGraphUiHook().EditPlainGraphText(window, text);
}

std::optional<OoFloatRange> EditLegendPosition(void* window, const OoFilter* format, const OoFloatRange& range,
                                               OoModelGraphData* data, double lowExtra, double highExtra) {
  return GetGraphUiHook().EditLegendPosition(window, format, range, data, lowExtra, highExtra);
}

std::optional<std::vector<bool>> EditFlagRows(void* window, const std::vector<OoFlagRowChoice>& rows) {
  return GetGraphUiHook().EditFlagRows(window, rows);
}

std::optional<double> EditContourLevel(void* window, double value, const OoRef<OoFilter>& format) {
  return GetGraphUiHook().EditContourLevel(window, value, format);
}

std::optional<OoReflinePromptTexts> PromptReflineCoordinates(void* window, int dialogId,
                                                             const OoReflinePromptTexts& texts) {
  return GetGraphUiHook().PromptReflineCoordinates(window, dialogId, texts);
}

std::optional<OoReflineSheetResult> EditReflinePreferences(void* window, int lineTemplate, OoReflineRecord& line,
                                                           OoRefLineInfo& lines, const OoFilter* xFilter,
                                                           const OoFilter* yFilter) {
  return GetGraphUiHook().EditReflinePreferences(window, lineTemplate, line, lines, xFilter, yFilter);
}

bool ShowGraphPreferencesSheet(void* window, int page) {
  return GetGraphUiHook().ShowGraphPreferencesSheet(window, page);
}

bool EditGraphPreferenceRecords(void* window, int mode, OoLevelSettings* levels, std::vector<OoAxisSettings>& axes) {
  return GetGraphUiHook().EditGraphPreferenceRecords(window, mode, levels, axes);
}

bool EditLineGraphPreferences(void* window, std::vector<OoAxisSettings>& axes, OoInterLineChoices* lines) {
  return GetGraphUiHook().EditLineGraphPreferences(window, axes, lines);
}

// Either record may be null and is passed on as it is, so a hook has to test both.
bool EditAxisSettings(void* window, OoAxisSettings* xAxis, OoAxisSettings* yAxis) {
  return GetGraphUiHook().EditAxisSettings(window, xAxis, yAxis);
}

bool ShowEffectsGraphPreferences(void* window, OoAxisSettings* axis) {
  return GetGraphUiHook().ShowEffectsGraphPreferences(window, axis);
}
