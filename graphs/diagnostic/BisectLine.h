#pragma once
// BisectLine: the horizontal reference and limit line of the diagnostic
// graphs, a black TLine that also carries the value it marks.
#include "drawing/elements/TLine.h"

class BisectLine : public TLine {
 public:
  BisectLine(double value, const OoPoint& first, const OoPoint& second);
  ~BisectLine() override;

  double GetValue() const { return m_value; }

 private:
  double m_value;
};
