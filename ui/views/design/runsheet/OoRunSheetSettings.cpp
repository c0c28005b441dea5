/*
 * Creates the settings on the first call; later calls return the same object.
 */
#include "ui/views/design/runsheet/OoRunSheetSettings.h"

OoRunSheetSettings& GetRunSheetSettings() {
  static OoRunSheetSettings settings;
  return settings;
}
