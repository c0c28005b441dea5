/*
 * Sets and reads the four change flags by number, and posts the document's modified state to the
 * main frame.
 */
#include "factors/factor/OoDataInfo.h"

#include "foundation/runtime/MainFramePosting.h"

void OoDataInfo::SetChangeFlag(int flag, bool value) {
  // Tested before the switch stores the flag, so setting flag 1 twice posts once.
  if (flag >= 1 && flag <= 3 && value && !changeFlag1) PostSetModified(true);
  switch (flag) {
    case 1:
      changeFlag1 = value;
      break;
    case 2:
      changeFlag2 = value;
      break;
    case 3:
      changeFlag3 = value;
      break;
    case 4:
      changeFlag4 = value;
      break;
    default:
      break;
  }
}

bool OoDataInfo::GetChangeFlag(int flag) const {
  switch (flag) {
    case 1:
      return changeFlag1;
    case 2:
      return changeFlag2;
    case 3:
      return changeFlag3;
    case 4:
      return changeFlag4;
    default:
      return false;
  }
}
