#include "design/object/OoDesignPointInfo.h"

void OoDesignPointInfo::SetPointTypes(const PointTypeMap& pointTypes) {
  pointTypes_ = pointTypes;
  if (pointTypes_.empty()) pointTypes_[0] = -1;
}

void OoDesignPointInfo::SetOnlyPointType(int pointType, int spaceKind) {
  pointTypes_.clear();
  pointTypes_[spaceKind] = pointType;
}

namespace {
// Display rank: highlighted, normal, verification, ignored. A status outside
// those comes last, so the order stays a strict weak ordering for the sorts.
int DisplayRank(int status) {
  switch (status) {
    case kRowHighlighted:
      return 0;
    case kRowNormal:
      return 1;
    case kRowVerification:
      return 2;
    case kRowIgnored:
      return 3;
    default:
      return 4;
  }
}
}  // namespace

bool RowStatusBefore(const OoDesignPointInfo& a, const OoDesignPointInfo& b) {
  return DisplayRank(a.rowStatus) < DisplayRank(b.rowStatus);
}
