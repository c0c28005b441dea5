/*
 * Tests whether a point-type map holds a single type throughout, and packs such a map into one
 * integer and back. Packing drops absent spaces, so unpacking needs the design's space kinds to
 * tell whose type a byte holds.
 */
#include "design/points/PointTypeMaps.h"

#include "design/object/SpacePointTypes.h"
#include "factors/factor/FactorTypes.h"

#include <cstdint>

bool AllPointTypesEqual(const OoPointTypeMap& types, int code) {
  for (const auto& [kind, type] : types)
    if (type != code) return false;
  return true;
}

bool IsCenterPointTypes(const OoPointTypeMap& types) { return AllPointTypesEqual(types, kPointCenter); }

bool IsVertexPointTypes(const OoPointTypeMap& types) { return AllPointTypesEqual(types, kPointVertex); }

int SummarizePointTypeSet(const OoPointTypeMap& types) {
  if (types.size() == 1) return types.begin()->second;
  if (types.size() == 2 && types.count(kFactorCategoric) != 0) {
    for (const auto& [kind, type] : types)
      if (kind != kFactorCategoric) return type;
  }
  const auto mixture = types.find(kFactorMixture);
  if (mixture == types.end()) return -1;
  auto byteOf = [](int value) { return static_cast<std::uint32_t>(value) & 0xFFu; };
  std::uint32_t code = byteOf(mixture->second);
  int shift = 8;
  for (const int kind : {kFactorMixture2, kFactorNumeric}) {
    const auto entry = types.find(kind);
    if (entry == types.end()) continue;
    // The 1 added keeps type 0 distinct from an absent space, which leaves a 0 byte. Mixture 0
    // with numeric 7 gives 8 << 8 = 2048; with second mixture 1 between them, 2 << 8 plus 8 << 16
    // = 524800.
    code |= byteOf(entry->second + 1) << shift;
    shift += 8;
  }
  return static_cast<int>(code);
}

OoPointTypeMap DecodePointTypeSet(int code, const std::set<int>& kindsPresent) {
  OoPointTypeMap types;
  const auto bits = static_cast<std::uint32_t>(code);
  const int lowByte = static_cast<int>(bits & 0xFFu);
  if (kindsPresent.count(kFactorMixture) != 0) {
    types[kFactorMixture] = lowByte;
    const int secondByte = static_cast<int>((bits >> 8) & 0xFFu);
    // A code of -1 has every bit set, so without the first test its second byte, 255, would yield
    // a type of 254.
    if (code != -1 && secondByte != 0)
      types[kindsPresent.count(kFactorMixture2) != 0 ? kFactorMixture2 : kFactorNumeric] = secondByte - 1;
  } else {
    types[kindsPresent.count(kFactorNumeric) != 0 ? kFactorNumeric : kFactorCategoric] = lowByte;
  }
  return types;
}
