#include "testsupport/GraphUiRecorder.h"

#include <algorithm>

namespace testsupport {

GraphUiRecorder::GraphUiRecorder() : m_previous(SetGraphUiHook(this)) {}

GraphUiRecorder::~GraphUiRecorder() { SetGraphUiHook(m_previous); }

int GraphUiRecorder::ShowPopupMenu(void*, const std::vector<OoMenuItem>& items, const OoPoint&) {
  menus.push_back(items);
  if (menuAnswers.empty()) return 0;
  const int answer = menuAnswers.front();
  menuAnswers.pop_front();
  return answer;
}

bool GraphUiRecorder::IsKeyDown(int key) { return std::find(keysDown.begin(), keysDown.end(), key) != keysDown.end(); }

bool GraphUiRecorder::Print(void*, const std::string& title) {
  printTitles.push_back(title);
  return printAnswer;
}

bool GraphUiRecorder::StartOfficeExport(int command) {
  officeExports.push_back(command);
  return officeAnswer;
}

}  // namespace testsupport
