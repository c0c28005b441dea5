#pragma once
// OoLabel: a text on a graph (title, axis titles, factor-level texts,
// warnings and the other graph text elements) at an anchor with a
// horizontal and a vertical alignment, upright or turned by 90 or 270
// degrees. It highlights itself under the pointer and lets the user edit
// its text (double click or its menu's "&Edit Text"); the graph stores the
// edited text per text element, with the label's two element arguments.
#include "drawing/elements/OoGraphic.h"
#include "drawing/elements/OoLabelInterface.h"
#include "drawing/elements/OoLabelText.h"
#include "foundation/tables/LBroadcaster.h"

#include <cstdint>
#include <string>

class OoLabel : public OoGraphic, public LBroadcaster, public OoLabelInterface {
 public:
  // The graph text element without a name, whose labels draw no background.
  static constexpr int kUnnamedElement = 14;

  // Every constructor takes the rotation from the escapement (900, 2700,
  // else upright) and sizes the font; the label is editable.
  OoLabel(const OoPoint& anchor, const std::string& text, int escapement, double sizeFactor, int horizontalAlign,
          int textElement, int verticalAlign, int fontChoice);
  // Top aligned, size factor 1, with the element arguments the graph gets
  // back when it reads or stores the element's text. (The form above takes
  // its size factor as a double: a call that passes an int there lands
  // here.)
  OoLabel(const OoPoint& anchor, const std::string& text, int escapement, int textElement, int elementArgA,
          int elementArgB, int fontChoice, int horizontalAlign);
  // A number shown in the format, in the label font.
  OoLabel(const OoPoint& anchor, double number, int escapement, const OoFormat& format, double sizeFactor,
          int horizontalAlign, int textElement, int verticalAlign);
  ~OoLabel() override;

  // Measures (the bounds are the text's rectangle widened by 10), fills the
  // highlight or, on screen and in memory for every element but 14, the
  // graph's background behind the text, and draws the text.
  void Draw(OoDC& dc) override;
  // A "label" element with the element's name as its "type" and the text
  // as its value.
  void Export(OoExportStream& stream) const override;
  // When editable: the text cursor and the highlight; taken.
  bool OnHover(const OoPoint& point) override;
  // Not taken unless editable. A left press is taken; a right press shows
  // the menu ("&Edit Text"); a double click or that item edits the text.
  bool OnMouse(const OoMouseEvent& event) override;
  // Measured again on a context of the graph.
  void UpdateBounds() override;
  bool IsSelectable() const override { return true; }
  void EndHover() override;
  std::string GetTypeName() const override { return "Label"; }

  OoLabelText& GetLabelText() override { return m_text; }
  const OoLabelText& GetLabelText() const override { return m_text; }

  std::string GetString() const { return m_text.GetString(); }
  void SetText(const OoValue& value) { m_text.SetText(value); }
  int GetElementArgA() const { return m_elementArgA; }
  int GetElementArgB() const { return m_elementArgB; }
  std::int64_t GetUserValue() const { return m_userValue; }
  void SetUserValue(std::int64_t value) { m_userValue = value; }
  bool IsEditable() const { return m_editable; }
  void SetEditable(bool on) { m_editable = on; }

 private:
  // The editor over the graph's window; the accepted text goes to the
  // graph, the label and the holder's window.
  void EditText();

  OoLabelText m_text;
  int m_elementArgA = 0;
  int m_elementArgB = 0;
  std::int64_t m_userValue = 0;
  bool m_editable = true;
};
