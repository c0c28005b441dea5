#pragma once
// TLabel3D: an axis title of a 3D surface graph. Its text, font, anchor and
// alignment live in an OoLabelText as a 2D label's do; the font is LabelFont
// enlarged for the 3D view. The pointer over the label turns into the
// I-beam and highlights it; a double click or "&Edit Text" of its menu edits
// the graph's text element.
#include "drawing/elements/OoLabelInterface.h"
#include "drawing/elements/OoLabelText.h"
#include "graphs/surface3d/TGraphic3D.h"

#include <string>

class TLabel3D : public TGraphic3D, public OoLabelInterface {
 public:
  static constexpr int kCommandEditText = 1001;

  // Alignment left and top, anchor (0, 0), rotation 0; orientation 0
  // upright, 1 turned by 90°, 2 by 270°.
  TLabel3D(const std::string& text, int orientation, int element);
  ~TLabel3D() override;

  // Highlight (translucent) or background fill (not in file exports), then
  // the plain text; the bounds are the text box widened by 10.
  void Draw(OoDC& dc) override;
  // The I-beam, highlighted; true.
  bool OnHover(const OoPoint& point) override;
  // Right press: the menu; double click or its item: edit. True for the
  // left press too, false for anything else.
  bool OnMouse(const OoMouseEvent& event) override;
  void UpdateBounds() override;
  bool IsSelectable() const override { return true; }
  void EndHover() override;
  std::string GetTypeName() const override { return "3D Label"; }

  OoLabelText& GetLabelText() override { return m_text; }
  const OoLabelText& GetLabelText() const override { return m_text; }

  void SetPlacement(const OoPoint& position, int horizontalAlign, int verticalAlign, int rotation);
  int GetRotation() const { return m_rotation; }
  // Opens the text editor; an accepted text becomes the graph's text
  // element and the label's text.
  void EditText();

 private:
  OoLabelText m_text;
  int m_rotation = 0;
};
