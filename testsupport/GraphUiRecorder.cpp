/*
 * Stands in for the window layer: each request is first recorded, then answered from a queue the
 * test filled beforehand. Answers are used up in order, one per request, and an empty queue gives
 * the cancelled result, so a test that scripts nothing still runs on without blocking. The
 * constructor installs the object as the global hook and the destructor restores the one before,
 * so nested recorders must end in reverse order of creation.
 */
#include "testsupport/GraphUiRecorder.h"

#include <algorithm>

namespace testsupport {

GraphUiRecorder::GraphUiRecorder() : m_previous(SetGraphUiHook(this)) {}

GraphUiRecorder::~GraphUiRecorder() { SetGraphUiHook(m_previous); }

// With menuAnswers holding 3 and 5, the first menu gets 3, the second 5 and each later one 0.
int GraphUiRecorder::ShowPopupMenu(void*, const std::vector<OoMenuItem>& items, const OoPoint&) {
  menus.push_back(items);
  if (menuAnswers.empty()) return 0;
  const int answer = menuAnswers.front();
  menuAnswers.pop_front();
  return answer;
}

// Keys count as held for as long as they are listed in keysDown; asking neither records nor
// removes anything.
bool GraphUiRecorder::IsKeyDown(int key) { return std::find(keysDown.begin(), keysDown.end(), key) != keysDown.end(); }

bool GraphUiRecorder::Print(void*, const std::string& title) {
  printTitles.push_back(title);
  return printAnswer;
}

bool GraphUiRecorder::StartOfficeExport(int command) {
  officeExports.push_back(command);
  return officeAnswer;
}

std::optional<OoColor> GraphUiRecorder::ChooseColor(void*, const std::string& title, OoColor color) {
  colorDialogs.emplace_back(title, color);
  if (colorAnswers.empty()) return std::nullopt;
  // The queue holds optionals, so a test can script a cancel between two answers by queuing
  // nullopt; the other optional queues work the same way.
  const std::optional<OoColor> answer = colorAnswers.front();
  colorAnswers.pop_front();
  return answer;
}

std::optional<std::string> GraphUiRecorder::EditPlainGraphText(void*, const std::string& text) {
  plainTextEdits.push_back(text);
  // This queue is shared with EditGraphText, so a test that opens both editors must queue the
  // texts in the order the editors open.
  if (textAnswers.empty()) return std::nullopt;
  std::optional<std::string> answer = textAnswers.front();
  textAnswers.pop_front();
  return answer;
}

std::optional<OoFloatRange> GraphUiRecorder::EditLegendPosition(void*, const OoFilter*, const OoFloatRange& range,
                                                                OoModelGraphData*, double lowExtra, double highExtra) {
  legendDialogs.push_back({range, lowExtra, highExtra});
  if (rangeAnswers.empty()) return std::nullopt;
  std::optional<OoFloatRange> answer = rangeAnswers.front();
  rangeAnswers.pop_front();
  return answer;
}

std::optional<std::string> GraphUiRecorder::EditGraphText(void*, const std::string& text,
                                                          const std::string& defaultText) {
  textEdits.emplace_back(text, defaultText);
  if (textAnswers.empty()) return std::nullopt;
  std::optional<std::string> answer = textAnswers.front();
  textAnswers.pop_front();
  return answer;
}

std::optional<std::vector<bool>> GraphUiRecorder::EditFlagRows(void*, const std::vector<OoFlagRowChoice>& rows) {
  rowDialogs.push_back(rows);
  if (rowAnswers.empty()) return std::nullopt;
  std::optional<std::vector<bool>> answer = rowAnswers.front();
  rowAnswers.pop_front();
  return answer;
}

std::optional<double> GraphUiRecorder::EditContourLevel(void*, double value, const OoRef<OoFilter>&) {
  levelDialogs.push_back(value);
  if (levelAnswers.empty()) return std::nullopt;
  const std::optional<double> answer = levelAnswers.front();
  levelAnswers.pop_front();
  return answer;
}

std::optional<OoReflinePromptTexts> GraphUiRecorder::PromptReflineCoordinates(void*, int dialogId,
                                                                              const OoReflinePromptTexts& texts) {
  prompts.emplace_back(dialogId, texts);
  if (promptAnswers.empty()) return std::nullopt;
  std::optional<OoReflinePromptTexts> answer = promptAnswers.front();
  promptAnswers.pop_front();
  return answer;
}

std::optional<OoReflineSheetResult> GraphUiRecorder::EditReflinePreferences(void*, int lineTemplate,
                                                                            OoReflineRecord& line, OoRefLineInfo& lines,
                                                                            const OoFilter*, const OoFilter*) {
  sheets.push_back(lineTemplate);
  if (!sheetEdits.empty()) {
    // Edits and answers are separate queues: an edit changes the caller's line and lines even when
    // the sheet then answers none. An empty function is a placeholder that leaves this sheet
    // unedited but still uses up its turn.
    if (sheetEdits.front()) sheetEdits.front()(line, lines);
    sheetEdits.pop_front();
  }
  if (sheetAnswers.empty()) return std::nullopt;
  std::optional<OoReflineSheetResult> answer = sheetAnswers.front();
  sheetAnswers.pop_front();
  return answer;
}

bool GraphUiRecorder::EditAxisSettings(void*, OoAxisSettings* xAxis, OoAxisSettings* yAxis) {
  // Only the presence of each axis is kept, since the pointers may not outlive the call.
  axisSheets.emplace_back(xAxis != nullptr, yAxis != nullptr);
  if (axisEdits.empty()) return false;
  // The function is moved out before the pop destroys its slot, so it stays alive while it runs
  // and may itself queue further edits. It must not be empty, as calling an empty std::function
  // throws.
  const auto edit = std::move(axisEdits.front());
  axisEdits.pop_front();
  return edit(xAxis, yAxis);
}

bool GraphUiRecorder::ShowEffectsGraphPreferences(void*, OoAxisSettings* axis) {
  effectsSheets.push_back(axis != nullptr);
  if (effectsEdits.empty()) return false;
  const auto edit = std::move(effectsEdits.front());
  effectsEdits.pop_front();
  return edit(axis);
}

}  // namespace testsupport
