/*
 * Edits one contour level in a modal dialog. EditContourLevel works on a temporary editor holding
 * a copy of the level, and copies it back only when the dialog answers 1.
 */
#include "ui/views/graphs/TEditableContourReal.h"

#include "ui/toolkit/controls/OoControlLinks.h"

namespace {

// The button set with OK, Cancel and Help.
constexpr int kOkCancelHelp = 3;

}  // namespace

TEditableContourReal::TEditableContourReal(double value)
    : OoSmartObject("Contour Level", kContourLevelTemplate), level(value) {}

void TEditableContourReal::DefineLinks(OoControlLinks& links) {
  // The link holds a pointer, so the format name is a member that lives as long as the editor.
  links.Add({OoPropertyKey(kContourLevelEdit, "form"), OoLink(&m_formatText)});
  links.Add({OoPropertyKey(kContourLevelEdit), OoLink(&level)});
}

bool TEditableContourReal::Validate(OoControlLinks&, int) { return true; }

bool EditContourLevel(wxWindow* parent, double& level) {
  TEditableContourReal editor(level);
  if (editor.DoModalWithParent(parent, kOkCancelHelp) != 1) return false;
  level = editor.level;
  return true;
}
