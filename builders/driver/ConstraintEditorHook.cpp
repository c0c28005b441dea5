/*
 * Holds one program-wide constraint editor and runs it on request. Installing an editor returns
 * the previous one; while none is installed, RunConstraintEditor returns false and changes
 * nothing.
 */
#include "builders/driver/ConstraintEditorHook.h"

#include <utility>

namespace {

ConstraintEditor& InstalledEditor() {
  static ConstraintEditor editor;
  return editor;
}

}  // namespace

ConstraintEditor SetConstraintEditor(ConstraintEditor editor) {
  return std::exchange(InstalledEditor(), std::move(editor));
}

bool RunConstraintEditor(DoubleConstraintList& constraints, OoFactorTable& table, int factorCount, int offset,
                         int groupSize) {
  const ConstraintEditor& editor = InstalledEditor();
  return editor ? editor(constraints, table, factorCount, offset, groupSize) : false;
}
