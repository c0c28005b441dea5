/*
 * Keeps the installed dialog in a function-local static that the three functions share, so it is
 * constructed, empty, on first use, even by another unit's static initializer.
 */
#include "model/space/ModelEditDialogHook.h"

#include <utility>

namespace {

ModelEditDialog& InstalledDialog() {
  static ModelEditDialog dialog;
  return dialog;
}

}  // namespace

ModelEditDialog SetModelEditDialog(ModelEditDialog dialog) {
  return std::exchange(InstalledDialog(), std::move(dialog));
}

bool HasModelEditDialog() { return static_cast<bool>(InstalledDialog()); }

bool RunModelEditDialog(OoModelEditData& data, int pageId, const std::string& title, int helpId) {
  const ModelEditDialog& dialog = InstalledDialog();
  return dialog ? dialog(data, pageId, title, helpId) : false;
}
