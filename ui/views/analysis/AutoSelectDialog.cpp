/*
 * Keeps one dialog entry for the whole process in a function-local static, built on first use and
 * so ready even for callers during static initialisation.
 */
#include "ui/views/analysis/AutoSelectDialog.h"

#include <utility>

namespace {

AutoSelectDialog& InstalledDialog() {
  static AutoSelectDialog dialog;
  return dialog;
}

}  // namespace

AutoSelectDialog SetAutoSelectDialog(AutoSelectDialog dialog) {
  return std::exchange(InstalledDialog(), std::move(dialog));
}

void ShowAutoSelectDialog(wxWindow* parent, OoModelEditData& data, const std::shared_ptr<OoAnalysisData>& analysis) {
  if (const AutoSelectDialog& dialog = InstalledDialog()) dialog(parent, data, analysis);
}
