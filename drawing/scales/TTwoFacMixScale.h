#pragma once
// TTwoFacMixScale: the axis of a two-component mixture. Every tick carries
// two labels, the first component's value and below (or beside) it the
// second's, which runs the other way; the component names stand at the
// axis's start, shortened with "..." where they would run off the graph.
#include "drawing/scales/TScale.h"

#include <string>

class DCImp;

class TTwoFacMixScale : public TScale {
 public:
  std::shared_ptr<TScale> Clone() const override { return std::make_shared<TTwoFacMixScale>(*this); }
  // Format "0.000", range (0, 1), 6 ticks; both component ranges missing,
  // each component with a number-format filter of its own.
  explicit TTwoFacMixScale(const OoRect& bounds);

  void Draw(OoDC& dc) override;
  // From the graph's left edge (where the names stand) to the right of the
  // bounds: 0 <= x < right and top <= y < bottom.
  bool Contains(const OoPoint& point) const override;
  // Repaints that rectangle.
  bool Invalidate() override;
  // The second component's value at a position: it runs from its high end at
  // the axis start to its low end; missing on an axis of no length.
  virtual double PositionToSecondValue(int position) const;

  void SetComponentNames(const std::string& first, const std::string& second);
  // Both ranges, then SetRange with the first.
  void SetComponentRanges(const OoFloatRange& first, const OoFloatRange& second);
  // The scale takes the first record; each component the filter of its
  // record.
  void ApplyAxisSettings(const OoAxisSettings& first, const OoAxisSettings& second);

  const OoFloatRange& GetFirstRange() const { return m_firstRange; }
  const OoFloatRange& GetSecondRange() const { return m_secondRange; }
  const std::string& GetFirstName() const { return m_firstName; }
  const std::string& GetSecondName() const { return m_secondName; }
  const OoRef<OoFilter>& GetFirstFilter() const { return m_firstFilter; }
  const OoRef<OoFilter>& GetSecondFilter() const { return m_secondFilter; }
  // A text the graph keeps with the scale; not drawn.
  const std::string& GetExtraText() const { return m_extraText; }
  void SetExtraText(const std::string& text) { m_extraText = text; }

 private:
  OoFloatRange m_firstRange;
  OoFloatRange m_secondRange;
  std::string m_firstName;
  std::string m_secondName;
  OoRef<OoFilter> m_firstFilter;
  OoRef<OoFilter> m_secondFilter;
  std::string m_extraText;
};

// The text shortened so that overflow more units of it fit: the longest head
// whose cut tail is at least overflow plus the width of "..." wide, followed
// by "..."; "..." alone when no tail is wide enough; unchanged below 1.
// Cuts fall between UTF-8 characters.
std::string ShortenText(DCImp& imp, const std::string& text, int overflow);
