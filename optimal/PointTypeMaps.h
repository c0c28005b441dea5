#pragma once
// The point-type map of a candidate or a run: space kind (0 categoric,
// 1 process, 2 and 3 the two mixtures) -> ESpacePointType code (see
// design/object/SpacePointTypes.h; names in factors/PointTypeNames.h), and the tests
// on it.
#include <map>

using OoPointTypeMap = std::map<int, int>;

// Every entry's type equals code; an empty map gives true.
bool AllPointTypesEqual(const OoPointTypeMap& types, int code);
// Every entry is Center (7); an empty map gives true.
bool IsCenterPointTypes(const OoPointTypeMap& types);
// Every entry is Vertex (0); an empty map gives true.
bool IsVertexPointTypes(const OoPointTypeMap& types);
