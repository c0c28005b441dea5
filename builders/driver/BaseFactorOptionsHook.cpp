#include "builders/driver/BaseFactorOptionsHook.h"

#include <utility>

namespace {

BaseFactorOptions& InstalledDialog() {
  static BaseFactorOptions dialog;
  return dialog;
}

}  // namespace

BaseFactorOptions SetBaseFactorOptions(BaseFactorOptions dialog) {
  return std::exchange(InstalledDialog(), std::move(dialog));
}

bool RunBaseFactorOptions(int factorCount, std::vector<int>& basePositions) {
  const BaseFactorOptions& dialog = InstalledDialog();
  return dialog ? dialog(factorCount, basePositions) : false;
}
