#pragma once
// OoCategoryScale: the scale of named categories beside the desirability
// bars: one tick per category and one closing tick, each label right-aligned
// before the ticks and centred in its category's band.
#include "drawing/elements/OoGraphic.h"
#include "foundation/values/OoStringArray.h"

class OoCategoryScale : public OoGraphic {
 public:
  static constexpr int kTickLength = 200;

  OoCategoryScale(const OoStringArray& labels, const OoRect& rect);
  ~OoCategoryScale() override;

  // Nothing without labels. With n labels over a height H (the rectangle's
  // less one) tick i stands at top + H * i / n and label i half a band
  // below it; the closing tick at bottom - 1.
  void Draw(OoDC& dc) override;
  std::string GetTypeName() const override { return "Category Scale"; }

  const OoStringArray& GetLabels() const { return m_labels; }

 private:
  OoStringArray m_labels;
  OoRect m_rect;
};
