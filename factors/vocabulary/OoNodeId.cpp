#include "factors/vocabulary/OoNodeId.h"

bool OoNodeId::IsKindInSet() const {
  switch (GetKind()) {
    case 4:
    case 7:
    case 8:
    case 12:
    case 15:
    case 16:
    case 21:
    case 30:
    case 38:
    case 39:
      return true;
    default:
      return false;
  }
}

bool OoNodeId::IsReportKind() const {
  switch (GetKind()) {
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 22:
    case 28:
    case 38:
    case 39:
    case 40:
    case 41:
    case 42:
      return true;
    default:
      return false;
  }
}

bool OoNodeId::IsCommandRangeKind() const {
  switch (GetKind()) {
    case 8:
    case 14:
    case 20:
    case 27:
    case 31:
      return true;
    default:
      return false;
  }
}
