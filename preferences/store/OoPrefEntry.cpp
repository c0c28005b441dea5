/*
 * Builds preference entries, whose current value starts as a copy of the default, and checks
 * values against their limits. The constructors do not call Validate, so a default is taken as
 * given.
 */
#include "preferences/store/OoPrefEntry.h"

#include <utility>

bool IsIntegerPrefKind(int kind) {
  return kind == kPrefInteger || kind == kPrefChoice || kind == kPrefColor || kind == kPrefBoolean;
}

OoPrefEntry::OoPrefEntry(std::string key_, std::string label_, int kind_, int group_, const OoValue& def)
    : kind(kind_), key(std::move(key_)), label(std::move(label_)), group(group_), defaultValue(def), current(def) {}

OoPrefEntry::OoPrefEntry(std::string key_, int kind_, int group_, const OoValue& def, const OoValue& min,
                         const OoValue& max)
    : kind(kind_), key(std::move(key_)), group(group_), minimum(min), maximum(max), defaultValue(def), current(def) {}

OoPrefEntry::OoPrefEntry(std::string key_, int kind_, int group_, const OoValue& def)
    : kind(kind_), key(std::move(key_)), group(group_), defaultValue(def), current(def) {}

void OoPrefEntry::Validate(OoValue& value) const {
  switch (kind) {
    case kPrefInteger:
    case kPrefChoice: {
      // The converted number serves only the comparison: an accepted value keeps its own form, so
      // text "7" stays text.
      const std::int32_t x = value.ToInt();
      // Limits are inclusive. With default 6 and limits 0 to 15, 15 stays and 16 becomes 6; a
      // missing limit skips its test.
      if (!maximum.IsMissing() && x > maximum.ToInt()) {
        value = defaultValue;
      } else if (!minimum.IsMissing() && x < minimum.ToInt()) {
        value = defaultValue;
      }
      break;
    }
    case kPrefReal: {
      const double x = value.ToDouble();
      if (!maximum.IsMissing() && x > maximum.ToDouble()) {
        value = defaultValue;
      } else if (!minimum.IsMissing() && x < minimum.ToDouble()) {
        value = defaultValue;
      }
      break;
    }
    case kPrefBoolean:
      // Stores an integer whatever form came in: 5 becomes 1, -1 becomes 0.
      value = std::int32_t{value.ToInt() > 0 ? 1 : 0};
      break;
    default:  // texts, colours, fonts, rectangles, points, negative kinds
      break;
  }
}
