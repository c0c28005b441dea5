#include "ui/toolkit/desktop/WindowGraphUiHook.h"

#include "drawing/holder/GraphUiHook.h"
#include "drawing/scales/OoAxisSettings.h"
#include "ui/toolkit/dialogs/GraphRecordsSheet.h"
#include "ui/toolkit/windows/InputState.h"
#include "ui/toolkit/dialogs/OoColorDialog.h"
#include "ui/toolkit/dialogs/OoEditAxis.h"
#include "ui/toolkit/menus/OoPopupMenu.h"
#include "ui/toolkit/dialogs/OoPropertySheet.h"
#include "ui/toolkit/desktop/ResourceLoaders.h"

#include <wx/choicdlg.h>
#include <wx/cursor.h>
#include <wx/textdlg.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kCursorKinds = 9;
// The program's own cursors 2 to 4 are these resources.
constexpr int kFirstProgramCursor = kCursorProgram1;
constexpr int kLastProgramCursor = kCursorProgram3;
constexpr int kFirstCursorResource = 6220;

// The stock cursor of each kind; the program's own show as these when their
// resource is missing.
constexpr wxStockCursor kStockCursors[kCursorKinds] = {wxCURSOR_ARROW,  wxCURSOR_CROSS,      wxCURSOR_RIGHT_ARROW,
                                                       wxCURSOR_SIZING, wxCURSOR_POINT_LEFT, wxCURSOR_HAND,
                                                       wxCURSOR_IBEAM,  wxCURSOR_SIZEWE,     wxCURSOR_WAIT};

// The cursors, loaded on first use and kept for the run (never destroyed
// after the toolkit); window thread only.
std::array<std::unique_ptr<wxCursor>, kCursorKinds>& Cursors() {
  static auto* cursors = new std::array<std::unique_ptr<wxCursor>, kCursorKinds>();
  return *cursors;
}

GraphSheetHandlers& Handlers() {
  static GraphSheetHandlers handlers;
  return handlers;
}

GraphTextEditor& TextEditor() {
  static GraphTextEditor editor;
  return editor;
}

GraphLabelEditor& LabelEditor() {
  static GraphLabelEditor editor;
  return editor;
}

ContourLevelEditor& LevelEditor() {
  static ContourLevelEditor editor;
  return editor;
}

LegendRangeEditor& LegendEditor() {
  static LegendRangeEditor editor;
  return editor;
}

ReflinePrompt& Prompt() {
  static ReflinePrompt prompt;
  return prompt;
}

ReflineSheet& Sheet() {
  static ReflineSheet sheet;
  return sheet;
}

constexpr const char* kEditTextTitle = "Edit Text";

// The records as the pages take them: the axis records by pointer.
std::vector<OoAxisSettings*> AxisPointers(std::vector<OoAxisSettings>& axes) {
  std::vector<OoAxisSettings*> pointers;
  pointers.reserve(axes.size());
  for (OoAxisSettings& axis : axes) pointers.push_back(&axis);
  return pointers;
}

class WindowGraphUiHook : public GraphUiHook {
 public:
  // Through the popup-menu record, so a graph's menu and any other context
  // menu are never tracked at once.
  int ShowPopupMenu(void* handle, const std::vector<OoMenuItem>& items, const OoPoint& screenPoint) override {
    auto* window = static_cast<wxWindow*>(handle);
    if (window == nullptr || items.empty()) return 0;
    OoPopupMenu menu(std::vector<std::string>{});
    menu.AppendItems(items);
    for (const OoMenuItem& item : items)
      if (!item.enabled && item.submenu.empty() && !item.text.empty()) menu.EnableItem(item.id, false);
    return menu.Track(screenPoint, window);
  }

  void SetGraphCursor(int kind) override {
    if (kind < 0 || kind >= kCursorKinds) return;
    wxSetCursor(GraphCursorOf(kind));
  }

  bool IsKeyDown(int key) override { return IsVirtualKeyDown(key); }

  // As the desktop's capture release: the window that held the mouse hears
  // that it lost it, so a drag in progress ends.
  void ReleaseMouseCapture() override { ReleaseWindowCapture(); }

  std::optional<OoColor> ChooseColor(void* handle, const std::string& title, OoColor color) override {
    OoColorDialog dialog(static_cast<wxWindow*>(handle), title, color);
    if (dialog.DoModal() != 1) return std::nullopt;
    return dialog.GetColor();
  }

  // The program's editor once entered; else the toolkit's text entry box,
  // where the default text is not offered.
  std::optional<std::string> EditGraphText(void* handle, const std::string& text,
                                           const std::string& defaultText) override {
    if (TextEditor()) return TextEditor()(static_cast<wxWindow*>(handle), text, defaultText);
    wxTextEntryDialog dialog(static_cast<wxWindow*>(handle), wxString(), kEditTextTitle, wxString::FromUTF8(text),
                             wxOK | wxCANCEL | wxTE_MULTILINE);
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    return dialog.GetValue().utf8_string();
  }

  // The program's one-line editor for a label of one line; a label of
  // several lines, or no label editor, goes to the graph text editor.
  std::optional<std::string> EditGraphLabel(void* handle, const std::string& text,
                                            const std::string& defaultText) override {
    const bool oneLine = text.find('\n') == std::string::npos && defaultText.find('\n') == std::string::npos;
    if (LabelEditor() && oneLine)
      return LabelEditor()(static_cast<wxWindow*>(handle), text, defaultText, kEditTextTitle);
    return EditGraphText(handle, text, defaultText);
  }

  // The graph text editor, "Default" giving back the opening text.
  std::optional<std::string> EditPlainGraphText(void* handle, const std::string& text) override {
    return EditGraphText(handle, text, text);
  }

  std::optional<double> EditContourLevel(void* handle, double value, const OoRef<OoFilter>& format) override {
    if (!LevelEditor()) return std::nullopt;
    return LevelEditor()(static_cast<wxWindow*>(handle), value, format);
  }

  std::optional<OoReflinePromptTexts> PromptReflineCoordinates(void* handle, int dialogId,
                                                               const OoReflinePromptTexts& texts) override {
    if (!Prompt()) return std::nullopt;
    return Prompt()(static_cast<wxWindow*>(handle), dialogId, texts);
  }

  std::optional<OoReflineSheetResult> EditReflinePreferences(void* handle, int lineTemplate, OoReflineRecord& line,
                                                             OoRefLineInfo& lines, const OoFilter* xFilter,
                                                             const OoFilter* yFilter) override {
    if (!Sheet()) return std::nullopt;
    return Sheet()(static_cast<wxWindow*>(handle), lineTemplate, line, lines, xFilter, yFilter);
  }

  // The toolkit's multiple-choice list, one entry per row, preset to the
  // rows shown.
  std::optional<OoFloatRange> EditLegendPosition(void* handle, const OoFilter* format, const OoFloatRange& range,
                                                 OoModelGraphData* data, double lowExtra, double highExtra) override {
    if (!LegendEditor()) return std::nullopt;
    return LegendEditor()(static_cast<wxWindow*>(handle), format, range, data, lowExtra, highExtra);
  }

  std::optional<std::vector<bool>> EditFlagRows(void* handle, const std::vector<OoFlagRowChoice>& rows) override {
    if (Handlers().flagLines) return Handlers().flagLines(rows);
    wxArrayString texts;
    wxArrayInt shown;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      texts.Add(wxString::FromUTF8(rows[i].text));
      if (rows[i].shown) shown.Add(static_cast<int>(i));
    }
    wxMultiChoiceDialog dialog(static_cast<wxWindow*>(handle), "Rows shown in the flag", "Edit Info", texts);
    dialog.SetSelections(shown);
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    std::vector<bool> states(rows.size(), false);
    for (const int index : dialog.GetSelections()) {
      if (index >= 0 && static_cast<std::size_t>(index) < states.size()) states[static_cast<std::size_t>(index)] = true;
    }
    return states;
  }

  // The sheet over the model graph's page records: the program's graph
  // sheet on the axis records and the contour levels (its "Contours" page),
  // with the surface page for mode 2 (surface graphs); without it the
  // toolkit's records sheet.
  bool EditGraphPreferenceRecords(void* handle, int mode, OoLevelSettings* levels,
                                  std::vector<OoAxisSettings>& axes) override {
    auto* window = static_cast<wxWindow*>(handle);
    if (Handlers().graphSheet)
      return Handlers().graphSheet(window, levels, AxisPointers(axes), nullptr, mode == kGraphSheetSurfaceMode);
    return RunGraphRecordsSheet(window, levels, axes);
  }

  // The response line graphs' sheet: the program's graph sheet with their
  // axis records and interaction lines; without it the records sheet, where
  // the interaction lines' choices keep what they hold.
  bool EditLineGraphPreferences(void* handle, std::vector<OoAxisSettings>& axes, OoInterLineChoices* lines) override {
    auto* window = static_cast<wxWindow*>(handle);
    if (Handlers().graphSheet) return Handlers().graphSheet(window, nullptr, AxisPointers(axes), lines, false);
    return RunGraphRecordsSheet(window, nullptr, axes);
  }

  // The program's graph sheet without records.
  bool ShowGraphPreferencesSheet(void* handle, int) override {
    if (!Handlers().graphSheet) return false;
    return Handlers().graphSheet(static_cast<wxWindow*>(handle), nullptr, {}, nullptr, false);
  }

  bool ShowEffectsGraphPreferences(void* handle, OoAxisSettings* axis) override {
    if (!Handlers().effectsSheet) return false;
    return Handlers().effectsSheet(static_cast<wxWindow*>(handle), axis);
  }

  // The "Graph Preferences" sheet with an "Axis" page per record given.
  bool EditAxisSettings(void* handle, OoAxisSettings* xAxis, OoAxisSettings* yAxis) override {
    std::vector<std::unique_ptr<OoEditAxis>> pages;
    for (OoAxisSettings* record : {xAxis, yAxis})
      if (record != nullptr) pages.push_back(std::make_unique<OoEditAxis>(*record));
    if (pages.empty()) return false;
    OoPropertySheet sheet("Graph Preferences", static_cast<wxWindow*>(handle));
    for (const auto& page : pages) sheet.AddPage(*page);
    return sheet.DoModal() == 1;
  }
};

struct Installed {
  std::unique_ptr<WindowGraphUiHook> hook;
  GraphUiHook* previous = nullptr;
};

Installed& State() {
  static Installed state;
  return state;
}

}  // namespace

const wxCursor& GraphCursorOf(int kind) {
  static const wxCursor kNone;
  if (kind < 0 || kind >= kCursorKinds) return kNone;
  std::unique_ptr<wxCursor>& cursor = Cursors()[static_cast<std::size_t>(kind)];
  if (!cursor) {
    if (kind >= kFirstProgramCursor && kind <= kLastProgramCursor) {
      cursor = std::make_unique<wxCursor>(LoadCursorResource(kFirstCursorResource + kind - kFirstProgramCursor));
      if (!cursor->IsOk()) cursor.reset();
    }
    if (!cursor) cursor = std::make_unique<wxCursor>(kStockCursors[kind]);
  }
  return *cursor;
}

bool IsProgramCursor(int kind) {
  if (kind < kFirstProgramCursor || kind > kLastProgramCursor) return false;
  return LoadCursorResource(kFirstCursorResource + kind - kFirstProgramCursor).IsOk();
}

GraphSheetHandlers SetGraphSheetHandlers(GraphSheetHandlers handlers) {
  GraphSheetHandlers previous = std::move(Handlers());
  Handlers() = std::move(handlers);
  return previous;
}

GraphTextEditor SetGraphTextEditor(GraphTextEditor editor) {
  GraphTextEditor previous = std::move(TextEditor());
  TextEditor() = std::move(editor);
  return previous;
}

GraphLabelEditor SetGraphLabelEditor(GraphLabelEditor editor) {
  GraphLabelEditor previous = std::move(LabelEditor());
  LabelEditor() = std::move(editor);
  return previous;
}

ContourLevelEditor SetContourLevelEditor(ContourLevelEditor editor) {
  ContourLevelEditor previous = std::move(LevelEditor());
  LevelEditor() = std::move(editor);
  return previous;
}

LegendRangeEditor SetLegendEditor(LegendRangeEditor editor) {
  LegendRangeEditor previous = std::move(LegendEditor());
  LegendEditor() = std::move(editor);
  return previous;
}

ReflinePrompt SetReflinePrompt(ReflinePrompt prompt) {
  ReflinePrompt previous = std::move(Prompt());
  Prompt() = std::move(prompt);
  return previous;
}

ReflineSheet SetReflineSheet(ReflineSheet sheet) {
  ReflineSheet previous = std::move(Sheet());
  Sheet() = std::move(sheet);
  return previous;
}

void InstallWindowGraphUiHook() {
  Installed& state = State();
  if (state.hook) return;
  state.hook = std::make_unique<WindowGraphUiHook>();
  state.previous = SetGraphUiHook(state.hook.get());
}

void RemoveWindowGraphUiHook() {
  Installed& state = State();
  if (!state.hook) return;
  SetGraphUiHook(state.previous);
  state.hook.reset();
  state.previous = nullptr;
}
