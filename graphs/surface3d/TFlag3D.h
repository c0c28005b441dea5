#pragma once
// TFlag3D: a flag pinned on the surface of a 3D surface graph: a pole from
// the surface point up to the height 1.15 and at its top a white box with
// the predicted value. The graph listens to it; the mesh draws copies of the
// flags after their cells so that the surface can hide them. A right click
// offers "&Delete Flag"; the flag keeps itself alive (shared_from_this)
// while its handler removes it from the graph.
#include "factors/filters/OoFilter.h"
#include "foundation/tables/LBroadcaster.h"
#include "foundation/values/OoFloatArray.h"
#include "foundation/values/OoRef.h"
#include "graphs/surface3d/TGraphic3D.h"

#include <memory>
#include <string>

class OoFlagInfo;

class TFlag3D : public TGraphic3D, public LBroadcaster, public std::enable_shared_from_this<TFlag3D> {
 public:
  static constexpr double kPoleHeight = 1.15;
  static constexpr int kMarginX = 40;
  static constexpr int kMarginY = 20;
  static constexpr int kTextHeight = 175;
  // A flag takes the pointer this far outside its box.
  static constexpr int kHitMargin = 200;
  static constexpr int kCommandDelete = 1001;

  explicit TFlag3D(std::shared_ptr<OoFlagInfo> record);
  TFlag3D(const TFlag3D& other);
  TFlag3D& operator=(const TFlag3D& other);
  ~TFlag3D() override;

  // Pole, white box and the formatted value; the box becomes the bounds.
  void Draw(OoDC& dc) override;
  // Right press: the flag's menu; its first item deletes the flag. True for
  // the right press, false for anything else.
  bool OnMouse(const OoMouseEvent& event) override;
  // The box measured on a drag context of the graph, widened by 5.
  void UpdateBounds() override;
  // left - 200 <= x < right + 200 and top - 200 <= y < bottom + 200.
  bool Contains(const OoPoint& point) const override;
  // The bounds widened by 50, and the pole to the projected base widened by 50.
  bool Invalidate() override;
  std::string GetTypeName() const override { return "3D Flag"; }

  // The record leaves the graph data, the graph rebuilds its flags, and this
  // flag leaves the graph's list.
  void DeleteFlag();

  // The point in factor units, its surface height and w.
  void SetPoint(double x, double y, double z, double w);
  void SetValue(double value, const OoRef<OoFilter>& filter);
  void SetCoordinates(const OoFloatArray& coordinates) { m_coordinates = coordinates; }
  void SetCell(int row, int column);
  int GetCellRow() const { return m_cellRow; }
  int GetCellColumn() const { return m_cellColumn; }
  const std::shared_ptr<OoFlagInfo>& GetRecord() const { return m_record; }
  // The predicted value through the number filter.
  std::string GetText() const;
  // The projected pole top and base; (0, 0) outside a 3D surface graph.
  OoPoint TopPoint() const;
  OoPoint BasePoint() const;

 private:
  double m_poleHeight = kPoleHeight;
  int m_marginX = kMarginX;
  int m_marginY = kMarginY;
  int m_cellRow = 0;
  int m_cellColumn = 0;
  std::shared_ptr<OoFlagInfo> m_record;
  double m_x = 0.0;
  double m_y = 0.0;
  double m_z = 0.0;
  double m_w = 1.0;
  double m_value = 0.0;
  OoRef<OoFilter> m_filter;
  OoFloatArray m_coordinates;
};
