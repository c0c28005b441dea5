/*
 * Turns a vector of flag lines into two bar-joined texts for a multi-select list, and turns the
 * list's selection back into each line's shown mark. The constructor builds both texts,
 * DefineLinks ties them to the control, and Validate rewrites the marks when that control changes.
 * EditFlagLines runs the exchange modally and hands back the marked lines.
 */
#include "ui/shell/preferences/OoEditFlag.h"

#include "ui/toolkit/controls/OoControlLinks.h"

#include <set>

namespace {

// The button set with OK, Cancel and Help.
constexpr int kOkCancelHelp = 3;

std::set<std::string> SplitTexts(const std::string& joined) {
  std::set<std::string> pieces;
  std::size_t start = 0;
  while (start <= joined.size()) {
    const std::size_t bar = joined.find('|', start);
    const std::size_t end = bar == std::string::npos ? joined.size() : bar;
    // Empty pieces are dropped: "A||B" gives A and B, and an empty text gives an empty set.
    if (end > start) pieces.insert(joined.substr(start, end - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return pieces;
}

}  // namespace

OoEditFlag::OoEditFlag(std::vector<OoFlagRowChoice> lines)
    : OoSmartObject("Edit Flags", kEditFlagTemplate), m_lines(std::move(lines)) {
  for (std::size_t i = 0; i < m_lines.size(); ++i) {
    listText += (i > 0 ? "|" : "") + m_lines[i].text;
    if (m_lines[i].shown) selectionText += (selectionText.empty() ? "" : "|") + m_lines[i].text;
  }
}

void OoEditFlag::DefineLinks(OoControlLinks& links) {
  links.Add({OoPropertyKey(kEditFlagLineList, "list"), OoLink(&listText)});
  links.Add({OoPropertyKey(kEditFlagLineList, "muls"), OoLink(&selectionText)});
}

bool OoEditFlag::Validate(OoControlLinks&, int what) {
  if (what != kEditFlagLineList) return true;
  // Lines are matched by text, not position, so two lines with the same text are shown or hidden
  // together; an empty selection hides every line.
  const std::set<std::string> selected = SplitTexts(selectionText);
  for (OoFlagRowChoice& line : m_lines) line.shown = selected.count(line.text) > 0;
  return true;
}

std::pair<bool, std::vector<OoFlagRowChoice>> EditFlagLines(std::vector<OoFlagRowChoice> lines) {
  OoEditFlag dialog(lines);
  if (dialog.DoModalWithParent(nullptr, kOkCancelHelp) != 1) return {false, std::move(lines)};
  return {true, dialog.GetLines()};
}
