#pragma once
// One preference entry and the kinds of preference values.
//
// An entry is identified inside the program by its position in its table and
// in the stores by its key. Its current value may be of any OoValue kind: a
// value read from a store arrives as text and is converted when used.
#include "foundation/values/OoValue.h"

#include <string>

// Kinds of preference entries; the numbers are part of the stored data.
enum EPrefKind : int {
  kPrefInteger = 0,
  kPrefChoice = 1,  // an integer selecting one of a fixed set of options
  kPrefReal = 2,
  kPrefText = 3,
  kPrefColor = 4,    // an int colour value
  kPrefFont = 5,     // "14 Arial": height, a blank, the face name
  kPrefRect = 6,     // "left top right bottom"
  kPrefPoint = 7,    // "x y"
  kPrefBoolean = 8,  // 0 or 1
};

// True for the kinds whose value is an integer in the profile store
// (integer, choice, colour, boolean).
bool IsIntegerPrefKind(int kind);

struct OoPrefEntry {
  int kind = kPrefInteger;         // EPrefKind; a negative kind switches the range rule off
  std::string key;                 // name in the stores and in by-name operations
  std::string label;               // display label (colour and font entries only)
  int group = 0;                   // preference group id
  OoValue minimum{kMissingValue};  // the missing double means no lower limit
  OoValue maximum{kMissingValue};  // the missing double means no upper limit
  OoValue defaultValue;
  OoValue current;

  OoPrefEntry() = default;
  // Labelled form: no limits.
  OoPrefEntry(std::string key, std::string label, int kind, int group, const OoValue& def);
  // Limited form.
  OoPrefEntry(std::string key, int kind, int group, const OoValue& def, const OoValue& min, const OoValue& max);
  // Plain form: no limits, no label.
  OoPrefEntry(std::string key, int kind, int group, const OoValue& def);

  // Applies the entry's range rule to a value in place: an integer or real
  // outside the limits becomes a copy of the default (never clamped to the
  // nearer limit); a boolean becomes 1 when its int conversion is positive,
  // else 0; other kinds, and entries of negative kind, are left alone.
  void Validate(OoValue& value) const;
  // The same on the entry's own current value.
  void Validate() { Validate(current); }
};
