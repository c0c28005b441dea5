#pragma once
// PointData: an invisible graphic around a point-information record, made
// while the pointer rests on a plot. UpdateText writes the record's rows as
// one line into the status bar: the response values (at most ten), then the
// axis factors and the observed values.
#include "drawing/elements/OoGraphic.h"

#include <memory>
#include <string>

class OoFlagInfo;

class PointData : public OoGraphic {
 public:
  // A new empty record.
  PointData();
  explicit PointData(std::shared_ptr<OoFlagInfo> record);
  ~PointData() override;

  // The bounds become the rectangle; the status text is shown.
  void UpdateText(const OoRect& rect);
  // The status-bar line of the record.
  std::string StatusText() const;

  const std::shared_ptr<OoFlagInfo>& GetRecord() const { return m_record; }

 private:
  std::shared_ptr<OoFlagInfo> m_record;
};
