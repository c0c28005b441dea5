#pragma once
// TEditableContourReal: the contour level editor, one number in edit 101 of
// template 5254 ("Contour Level", "Enter new value:"), shown in the General
// number format (six significant digits) whatever the contour's label
// format, so a level is not shown rounded to the labels' few decimals; a box
// left as it opened keeps the exact level. Every entry is accepted; an
// empty box gives the missing value. Shown modally over a parent with OK,
// Cancel and Help; the caller's level changes only when the user confirms.
#include "ui/toolkit/dialogs/OoSmartObject.h"

#include <string>

class OoControlLinks;
class wxWindow;

inline constexpr int kContourLevelTemplate = 5254;
inline constexpr int kContourLevelEdit = 101;

class TEditableContourReal : public OoSmartObject {
 public:
  explicit TEditableContourReal(double level);

  // The level to edit 101, in the General format.
  void DefineLinks(OoControlLinks& links) override;
  bool Validate(OoControlLinks& links, int what) override;

  double level;

 private:
  std::string m_formatText = "General";
};

// The contour level editor over the parent (null: the active window or the
// main frame): on OK the level becomes the edited value and the answer is
// true; on Cancel the level stays and the answer is false.
bool EditContourLevel(wxWindow* parent, double& level);
