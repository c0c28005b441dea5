#pragma once
// OoEditFlag: the "Edit Flags" dialog (template 5285), which chooses the
// information lines a graph flag shows at its full size: one list of every
// line, the shown ones selected. EditFlagLines shows it modally.
#include "drawing/holder/GraphUiHook.h"
#include "ui/toolkit/dialogs/OoSmartObject.h"

#include <string>
#include <utility>
#include <vector>

inline constexpr int kEditFlagTemplate = 5285;
// The list of lines in template 5285 (several may be selected).
inline constexpr int kEditFlagLineList = 1701;

class OoEditFlag : public OoSmartObject {
 public:
  explicit OoEditFlag(std::vector<OoFlagRowChoice> lines);

  void DefineLinks(OoControlLinks& links) override;
  // The list: a line is shown exactly when its text (compared exactly) is
  // one of the selected texts.
  bool Validate(OoControlLinks& links, int what) override;

  const std::vector<OoFlagRowChoice>& GetLines() const { return m_lines; }

  // Every line's text joined with "|"; the shown ones' texts joined the same.
  std::string listText;
  std::string selectionText;

 private:
  std::vector<OoFlagRowChoice> m_lines;
};

// Shows the dialog on a copy of the lines, without a parent window, with OK,
// Cancel and Help: {true, the edited lines} on OK, else {false, the lines as
// passed}.
std::pair<bool, std::vector<OoFlagRowChoice>> EditFlagLines(std::vector<OoFlagRowChoice> lines);
