#pragma once
// TDiscreteScale: the axis of a categoric factor. Tick i is level i; levels
// whose mask entry is false are hidden, and the shown ones are packed side
// by side over the axis. The filter usually names the levels.
#include "drawing/scales/TScale.h"
#include "foundation/values/OoZRArray.h"

class TDiscreteScale : public TScale {
 public:
  std::shared_ptr<TScale> Clone() const override { return std::make_shared<TDiscreteScale>(*this); }
  // A scale with the format "0" whose filter is then the given one; every
  // level shown.
  TDiscreteScale(const OoRect& bounds, bool constructionFlag, const OoRef<OoFilter>& filter);

  // The tick count clamped to 1..1024; the mask becomes that many shown
  // levels (none for n <= 0).
  void SetTickCount(int n) override;
  // The range as given is kept as the full range; the data range runs from
  // its low end over the shown levels, with no display conversion.
  void SetRange(OoFloatRange& range) override;
  // The full range.
  OoFloatRange GetRange() const override;
  // INT_MAX for a hidden level or one beyond the mask; else the position of
  // the level's place among the shown ones.
  int TickPosition(int i) const override;
  // The position of the level int(value) - int(low), held to the ticks;
  // INT_MAX for a missing value or one outside the int range.
  int ValueToPosition(double value, bool throughFilter, bool conversion = false) const override;
  // Low + i; 2147483647 outside the ticks.
  double TickValue(int i) const override;
  // Copies the mask and applies the full range again.
  virtual void SetLevelMask(const OoZRArray<bool>& mask);

  const OoZRArray<bool>& GetLevelMask() const { return m_mask; }

 private:
  int ShownLevelCount() const;

  OoZRArray<bool> m_mask;
  OoFloatRange m_fullRange;
};
