#pragma once
// OoGradientSettings: the colour range of a model graph's gradient fill as it
// is saved with the graph's state: which quantity colours the graph (the
// response kinds of the model graph data: 0 response, 1 stdError,
// 2 desirability, 3 poe, 4 overlay, 5 fds; 6 none), over which range, for
// which response (index, -1 when none) and whether on the transformed scale.
//
// Saved as a "gradient" element at the document's current level: attributes
// "type" (the quantity's name), "transformed" ("true"/"false") and "index"
// (when not negative); children "gradientHigh" then "gradientLow", written
// with FormatXmlNumber.
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoFloatRange.h"

class OoXmlMarkup;

class OoGradientSettings {
 public:
  // The quantity of settings that colour nothing; they are never saved.
  static constexpr int kNoQuantity = 6;

  // Both ends missing, no quantity, no index, original scale.
  OoGradientSettings() = default;
  OoGradientSettings(const OoFloatRange& range, int quantity, int index, bool transformed);

  void Reset();

  OoFloatRange GetRange() const { return {m_low, m_high}; }
  int GetQuantity() const { return m_quantity; }
  int GetIndex() const { return m_index; }
  bool IsTransformed() const { return m_transformed; }

  // Adds the "gradient" element after the current element; false, nothing
  // written, when the quantity is none or has no name or an end is missing.
  bool Save(OoXmlMarkup& xml) const;
  // Reads the current "gradient" element, starting from the defaults; false,
  // the defaults kept, when "type" names no quantity or "transformed" is not
  // "true" or "false". A negative or unreadable "index" leaves -1; a missing
  // or unreadable end stays missing. Only the child position moves.
  bool Load(OoXmlMarkup& xml);

  bool operator==(const OoGradientSettings&) const = default;

 private:
  double m_low = kMissingValue;
  double m_high = kMissingValue;
  int m_quantity = kNoQuantity;
  int m_index = -1;
  bool m_transformed = false;
};
