/*
 * Turns the level bits of an interaction graph's record into "|"-joined name lists for two list
 * controls, and back again. The constructor copies the record and derives the selected names from
 * its bits; DefineLinks ties those names to the lists, and Validate turns a reported selection
 * back into bits in the copy. OnApply reads the controls, rebuilds the bits and only then
 * overwrites the record, so a failed check leaves the record untouched. Names are the form edited
 * and bits the form stored, so a change to one has to be carried over to the other.
 */
#include "ui/shell/preferences/OoInterLines.h"

#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/text/StringUtils.h"
#include "ui/shell/preferences/PreferenceSheets.h"
#include "ui/toolkit/controls/OoControlLinks.h"

#include <memory>
#include <vector>

namespace {

// Shows message 215 for the axis; always false.
bool NoLevelSelected(const char* axis) {
  // Only queued here; OnApply shows the queued message after ReadControls has failed.
  QueueMessage(kMsgNoLevelsSelected, axis);
  return false;
}

// Every bit of the axis's levels set; the selection all its names.
void SelectAll(OoZRArray<bool>& bits, const std::string& names, std::string& selected) {
  const std::vector<std::string> levels = SplitItemList(names);
  // Rebuilt with one bit per name, so a bit array of another length than the name list comes out
  // matched to it.
  bits.clear();
  for (std::size_t i = 0; i < levels.size(); ++i) bits.push_back(true);
  selected = names;
}

}  // namespace

// A null record is replaced by the page's own m_empty, so m_record can be dereferenced later
// without a test. An axis without names keeps an empty selection.
OoInterLines::OoInterLines(OoInterLineChoices* record)
    : OoSmartPage("Interaction Lines", kInterLinesTemplate), m_record(record != nullptr ? record : &m_empty) {
  m_copy = *m_record;
  xShown = m_copy.xNames.empty() ? 0 : 1;
  yShown = m_copy.yNames.empty() ? 0 : 1;
  showUnselectedX = m_copy.showUnselectedXLabels;
  if (xShown != 0) selectedX = SelectedNames(m_copy.xLevels, m_copy.xNames);
  if (yShown != 0) selectedY = SelectedNames(m_copy.yLevels, m_copy.yNames);
}

std::string OoInterLines::SelectedNames(const OoZRArray<bool>& bits, const std::string& names) {
  const std::vector<std::string> levels = SplitItemList(names);
  std::string joined;
  bool first = true;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    // The bits may be fewer than the names; a level past their end counts as not selected. Names
    // "A|B|C" with bits 1, 0, 1 give "A|C", and with the single bit 1 give "A".
    if (i >= bits.size() || !bits[i]) continue;
    if (!first) joined += '|';
    first = false;
    joined += levels[i];
  }
  return joined;
}

// Clears every bit before setting the chosen ones. With names "A|B|C", the selection "A|C" gives
// bits 1, 0, 1 and two matches for two names, so true; "A|D" gives 1, 0, 0 and one match for two
// names, so false, with the bits already changed.
bool OoInterLines::SetBitsFromNames(OoZRArray<bool>& bits, const std::string& names, const std::string& selected) {
  const std::vector<std::string> levels = SplitItemList(names);
  const std::vector<std::string> chosen = SplitItemList(selected);
  bits.clear();
  for (std::size_t i = 0; i < levels.size(); ++i) bits.push_back(false);
  std::size_t matches = 0;
  for (const std::string& name : chosen) {
    for (std::size_t i = 0; i < levels.size(); ++i) {
      if (levels[i] != name) continue;
      bits[i] = true;
      ++matches;
    }
  }
  return matches == chosen.size();
}

void OoInterLines::DefineLinks(OoControlLinks& links) {
  links.Add({OoPropertyKey(kInterLinesXLabel, "show"), OoLink(&xShown)});
  links.Add({OoPropertyKey(kInterLinesXList, "show"), OoLink(&xShown)});
  links.Add({OoPropertyKey(kInterLinesXList, "list"), OoLink(&m_copy.xNames)});
  links.Add({OoPropertyKey(kInterLinesXList, "muls"), OoLink(&selectedX)});
  links.Add({OoPropertyKey(kInterLinesYLabel, "show"), OoLink(&yShown)});
  links.Add({OoPropertyKey(kInterLinesYList, "show"), OoLink(&yShown)});
  links.Add({OoPropertyKey(kInterLinesYList, "list"), OoLink(&m_copy.yNames)});
  links.Add({OoPropertyKey(kInterLinesYList, "muls"), OoLink(&selectedY)});
  links.Add({OoPropertyKey(kInterLinesShowUnselectedCheck), OoLink(&showUnselectedX)});
}

bool OoInterLines::Validate(OoControlLinks& links, int what) {
  bool valid = true;
  switch (what) {
    case 0:
      return true;
    case 1:
      if (xShown != 0 && selectedX.empty()) return NoLevelSelected("X axis");
      if (yShown != 0 && selectedY.empty()) return NoLevelSelected("Y axis");
      return true;
    case kInterLinesXList:
      if (xShown != 0) valid = SetBitsFromNames(m_copy.xLevels, m_copy.xNames, selectedX);
      break;
    case kInterLinesYList:
      if (yShown != 0) valid = SetBitsFromNames(m_copy.yLevels, m_copy.yNames, selectedY);
      break;
    case kInterLinesShowUnselectedCheck:
      m_copy.showUnselectedXLabels = showUnselectedX;
      break;
    case kInterLinesDefaultsButton:
      // Names and bits are set together so that they agree before the lists are rewritten. The
      // flag for unselected labels is not reset.
      SelectAll(m_copy.xLevels, m_copy.xNames, selectedX);
      SelectAll(m_copy.yLevels, m_copy.yNames, selectedY);
      links.WriteControls(-1);
      break;
    default:
      break;
  }
  // Reasons 0 and 1 have returned above, so filling or checking the page does not mark it
  // modified.
  if (valid) m_modified = true;
  return valid;
}

bool OoInterLines::OnApply() {
  if (!links.ReadControls()) {
    ShowQueuedErrorOver(GetWindow());
    return false;
  }
  // The bits follow the names read last, whichever control reported.
  if (xShown != 0) SetBitsFromNames(m_copy.xLevels, m_copy.xNames, selectedX);
  if (yShown != 0) SetBitsFromNames(m_copy.yLevels, m_copy.yNames, selectedY);
  m_copy.showUnselectedXLabels = showUnselectedX;
  *m_record = m_copy;
  m_modified = false;
  return OoSmartPage::OnApply();
}

void InstallInterLinesPage() {
  SetPreferencePageFactory(kInterLinesTemplate, [](const PreferencePageContext& context) {
    return std::make_unique<OoInterLines>(static_cast<OoInterLineChoices*>(context.record));
  });
}
