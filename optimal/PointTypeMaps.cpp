/*
 * Tests whether a point has one and the same type in every space, stopping at the first entry that
 * differs.
 */
#include "optimal/PointTypeMaps.h"

#include "design/object/SpacePointTypes.h"

bool AllPointTypesEqual(const OoPointTypeMap& types, int code) {
  for (const auto& [kind, type] : types)
    if (type != code) return false;
  return true;
}

bool IsCenterPointTypes(const OoPointTypeMap& types) { return AllPointTypesEqual(types, kPointCenter); }

bool IsVertexPointTypes(const OoPointTypeMap& types) { return AllPointTypesEqual(types, kPointVertex); }
