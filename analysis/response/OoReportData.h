#pragma once
// OoReportData: the base of the result records that an analysis leaves for
// its reports (the ANOVA results and the like). Reports hold such records by
// shared pointer and read them; the base only makes them polymorphic.
#include <cstdint>

class OoReportData {
 public:
  OoReportData() = default;
  OoReportData(const OoReportData&) = default;
  OoReportData& operator=(const OoReportData&) = default;
  virtual ~OoReportData() = default;

  // A value the owner of the record may keep with it; 0 at construction.
  std::int64_t tag = 0;
};
