#pragma once
// OoInterLines: the "Interaction Lines" page (template 5291) of a graph's
// preference sheet. It edits which levels of the x factor and of the line
// factor an interaction graph draws (a level is drawn when its bit is set),
// and whether the x axis still labels the levels not drawn. The sheet hands
// it the graph's record (OoInterLineChoices); the page works on a copy and
// writes the copy back into the record when it is applied, so Cancel leaves
// the record as it was. An axis whose name list is empty has no levels to
// choose: its list and label are hidden.
//
// The lists show the level names in level order; a selected name sets the
// bit of every level of that name. OK with an axis of levels but none
// selected shows message 215 and keeps the page open.
#include "drawing/scales/OoAxisSettings.h"
#include "ui/toolkit/dialogs/OoSmartPage.h"

#include <cstdint>
#include <string>

// Controls of template 5291.
inline constexpr int kInterLinesXList = 1152;
inline constexpr int kInterLinesYList = 1153;
inline constexpr int kInterLinesXLabel = 1154;
inline constexpr int kInterLinesYLabel = 1155;
inline constexpr int kInterLinesShowUnselectedCheck = 1156;
inline constexpr int kInterLinesHelpText = 1161;
inline constexpr int kInterLinesDefaultsButton = 1162;

class OoInterLines : public OoSmartPage {
 public:
  // The record edited (not owned; null edits an empty record of its own).
  explicit OoInterLines(OoInterLineChoices* record);

  void DefineLinks(OoControlLinks& links) override;
  // 1152, 1153: the bits from the selected names; 1156 the flag; 1162 every
  // level of both axes; 1 (OK, Apply) each axis of levels needs one level.
  bool Validate(OoControlLinks& links, int what) override;
  // Checks, then copies the working record back into the edited one.
  bool OnApply() override;

  const OoInterLineChoices& GetWorkingCopy() const { return m_copy; }
  bool IsModified() const { return m_modified; }

  // The fields, for the sheet's callers and tests: the selected names of
  // each axis joined by "|", whether each axis has names, the flag.
  std::string selectedX;
  std::string selectedY;
  std::int32_t xShown = 0;
  std::int32_t yShown = 0;
  std::int32_t showUnselectedX = 0;

 private:
  // The bits of one axis from its selected names; false when a name matches
  // no level.
  static bool SetBitsFromNames(OoZRArray<bool>& bits, const std::string& names, const std::string& selected);
  static std::string SelectedNames(const OoZRArray<bool>& bits, const std::string& names);

  OoInterLineChoices m_empty;
  OoInterLineChoices* m_record = nullptr;
  OoInterLineChoices m_copy;
  bool m_modified = false;
};

// Enters the page's factory into the preference page table (the
// interaction-lines row; the record comes with the sheet's context).
void InstallInterLinesPage();
