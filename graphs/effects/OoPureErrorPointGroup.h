#pragma once
// OoPureErrorPointGroup: the pure-error estimates of an effects plot, drawn
// as green triangles over their marker boxes and exported as
// "pureErrorPoint" rows.
#include "foundation/values/OoColor.h"
#include "graphs/xy/OoPointGroup.h"

#include <string>

class OoPureErrorPointGroup : public OoPointGroup {
 public:
  // Green (0, 192, 0) as the group colour.
  explicit OoPureErrorPointGroup(const OoRect& plotArea);
  ~OoPureErrorPointGroup() override;

  void Draw(OoDC& dc) override;
  std::string GetTypeName() const override;

  OoColor GetOutlineColor() const { return m_outlineColor; }

 protected:
  std::string ExportRowName(int i) const override;

 private:
  OoColor m_outlineColor{0, 0, 0};
};
