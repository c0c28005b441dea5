#pragma once
// The point-type map of a candidate or a run: space kind (0 categoric,
// 1 process, 2 and 3 the two mixtures) -> ESpacePointType code (see
// design/object/SpacePointTypes.h; names in factors/vocabulary/PointTypeNames.h), and the tests
// on it.
#include <map>
#include <set>

using OoPointTypeMap = std::map<int, int>;

// Every entry's type equals code; an empty map gives true.
bool AllPointTypesEqual(const OoPointTypeMap& types, int code);
// Every entry is Center (7); an empty map gives true.
bool IsCenterPointTypes(const OoPointTypeMap& types);
// Every entry is Vertex (0); an empty map gives true.
bool IsVertexPointTypes(const OoPointTypeMap& types);

// The combined code under which the design files store a run's map. One
// space, or one space and the categoric one, is stored as that space's type.
// Otherwise the mixture type (kind 2) fills bits 0-7, then the second
// mixture's type + 1 (kind 3) and the process type + 1 (kind 1) fill the next
// bytes, each present space in its own byte (so Unknown, -1, reads 255 in the
// low byte); such a map without a mixture entry gives -1.
int SummarizePointTypeSet(const OoPointTypeMap& types);
// The map back from a combined code, given the space kinds of the design.
// With a mixture space: kind 2 gets the low byte and, when the code is not -1
// and its second byte is not 0, kind 3 (when present, else kind 1) gets that
// byte - 1; the third byte is not read. Otherwise kind 1 (when present, else
// kind 0) gets the low byte.
OoPointTypeMap DecodePointTypeSet(int code, const std::set<int>& kindsPresent);
