#pragma once
// OoFilter: a display filter, the object through which grids, reports, graph
// axes and edit fields show stored values and read typed ones back. Filters are
// shared through OoRef<OoFilter>; the last reference deletes the filter.
//
// OoFormatFilter shows plain numbers in its number format and reads typed text
// as a number.
#include "foundation/values/OoChoiceList.h"
#include "foundation/values/OoFloatRange.h"
#include "foundation/values/OoFormat.h"
#include "foundation/values/OoRef.h"

#include <string>

class OoFilter : public OoReferencee {
 public:
  // The format starts as the default format (General, GeneralPrecision digits).
  OoFilter() = default;
  explicit OoFilter(const OoFormat& format) : m_format(format) {}
  ~OoFilter() override = default;

  // Both ends of a {low, high} pair of stored values to displayed values.
  // The pair conversions may throw OoFilterException (factors/filters/OoFilterException.h)
  // when the range cannot be converted.
  virtual OoFloatRange ToDisplayPair(const OoFloatRange& stored) const = 0;
  // The text shown for a stored value.
  virtual std::string FormatValue(double stored) const = 0;
  // The displayed number of a stored value.
  virtual double ToDisplay(double stored) const = 0;
  // Both ends of a displayed pair back to stored values.
  virtual OoFloatRange FromDisplayPair(const OoFloatRange& displayed) const = 0;
  // A displayed number back to the stored value.
  virtual double FromDisplay(double displayed) const = 0;
  // The stored value of a typed text.
  virtual double ParseText(const std::string& text) const = 0;
  // Whether values are picked from a list, and the list.
  virtual bool HasChoices() const = 0;
  virtual bool GetChoices(OoChoiceList& choices) const = 0;

  const OoFormat& GetFormat() const { return m_format; }
  void SetFormat(const OoFormat& format) { m_format = format; }

 protected:
  OoFilter(const OoFilter&) = default;
  OoFilter& operator=(const OoFilter&) = default;

 private:
  OoFormat m_format;
};
