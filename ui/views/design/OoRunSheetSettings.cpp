/*
 * Hands each caller the same settings object, built on the first call.
 */
#include "ui/views/design/OoRunSheetSettings.h"

OoRunSheetSettings& GetRunSheetSettings() {
  static OoRunSheetSettings settings;
  return settings;
}
