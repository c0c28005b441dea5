#pragma once
// A graph UI hook for the length of a test: it records what graphs ask of
// the window layer and answers from scripted values; the previous hook comes
// back at the end.
#include "drawing/holder/GraphUiHook.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

class GraphUiRecorder : public GraphUiHook {
 public:
  GraphUiRecorder();
  ~GraphUiRecorder() override;

  // The front of menuAnswers, else 0 (dismissed).
  int ShowPopupMenu(void* window, const std::vector<OoMenuItem>& items, const OoPoint& screenPoint) override;
  void SetGraphCursor(int kind) override { cursors.push_back(kind); }
  bool IsKeyDown(int key) override;
  void ReleaseMouseCapture() override { ++captureReleases; }
  bool Print(void* window, const std::string& title) override;
  // Records the command; answers officeAnswer.
  bool StartOfficeExport(int command) override;
  // Record the request; answer the front of colorAnswers / textAnswers, else
  // none (cancelled).
  std::optional<OoColor> ChooseColor(void* window, const std::string& title, OoColor color) override;
  std::optional<std::string> EditGraphText(void* window, const std::string& text,
                                           const std::string& defaultText) override;
  std::optional<std::string> EditPlainGraphText(void* window, const std::string& text) override;
  // Records the request; answers the front of rangeAnswers, else none.
  std::optional<OoFloatRange> EditLegendPosition(void* window, const OoFilter* format, const OoFloatRange& range,
                                                 OoModelGraphData* data, double lowExtra, double highExtra) override;
  // Records the rows; answers the front of rowAnswers, else none (cancelled).
  std::optional<std::vector<bool>> EditFlagRows(void* window, const std::vector<OoFlagRowChoice>& rows) override;
  // Records the value; answers the front of levelAnswers, else none (cancelled).
  std::optional<double> EditContourLevel(void* window, double value, const OoRef<OoFilter>& format) override;

  // Record the request; answer the front of promptAnswers, else none. The
  // sheet first applies the front of sheetEdits to the line (when there is
  // one), then answers the front of sheetAnswers, else none.
  std::optional<OoReflinePromptTexts> PromptReflineCoordinates(void* window, int dialogId,
                                                               const OoReflinePromptTexts& texts) override;
  std::optional<OoReflineSheetResult> EditReflinePreferences(void* window, int lineTemplate, OoReflineRecord& line,
                                                             OoRefLineInfo& lines, const OoFilter* xFilter,
                                                             const OoFilter* yFilter) override;

  std::deque<int> menuAnswers;
  std::vector<int> keysDown;
  bool printAnswer = false;
  bool officeAnswer = true;
  std::deque<std::optional<OoColor>> colorAnswers;
  std::deque<std::optional<std::string>> textAnswers;
  std::deque<std::optional<std::vector<bool>>> rowAnswers;
  std::deque<std::optional<double>> levelAnswers;
  std::deque<std::optional<OoFloatRange>> rangeAnswers;

  // Records which records were offered (x, y); applies the front of
  // axisEdits to them and answers its result, else false (cancelled).
  bool EditAxisSettings(void* window, OoAxisSettings* xAxis, OoAxisSettings* yAxis) override;
  std::deque<std::function<bool(OoAxisSettings*, OoAxisSettings*)>> axisEdits;
  std::vector<std::pair<bool, bool>> axisSheets;
  // Records whether an axis record was offered; applies the front of
  // effectsEdits to it and answers its result, else false (cancelled).
  bool ShowEffectsGraphPreferences(void* window, OoAxisSettings* axis) override;
  std::deque<std::function<bool(OoAxisSettings*)>> effectsEdits;
  std::vector<bool> effectsSheets;

  std::deque<std::optional<OoReflinePromptTexts>> promptAnswers;
  std::deque<std::function<void(OoReflineRecord&, OoRefLineInfo&)>> sheetEdits;
  std::deque<std::optional<OoReflineSheetResult>> sheetAnswers;

  std::vector<std::vector<OoMenuItem>> menus;
  // Dialog id and texts of each coordinate prompt, template of each sheet.
  std::vector<std::pair<int, OoReflinePromptTexts>> prompts;
  std::vector<int> sheets;
  std::vector<int> cursors;
  int captureReleases = 0;
  std::vector<std::string> printTitles;
  std::vector<int> officeExports;
  // Title and preset colour of each colour dialog.
  std::vector<std::pair<std::string, OoColor>> colorDialogs;
  // Text and default text of each text editor.
  std::vector<std::pair<std::string, std::string>> textEdits;
  // The text of each plain text editor (its answers come from textAnswers).
  std::vector<std::string> plainTextEdits;
  // The range and the two extra values of each legend dialog.
  struct LegendDialog {
    OoFloatRange range;
    double lowExtra = 0.0;
    double highExtra = 0.0;
  };
  std::vector<LegendDialog> legendDialogs;
  // The rows of each flag-rows dialog.
  std::vector<std::vector<OoFlagRowChoice>> rowDialogs;
  // The value each contour-level dialog showed.
  std::vector<double> levelDialogs;

 private:
  GraphUiHook* m_previous = nullptr;
};

}  // namespace testsupport
