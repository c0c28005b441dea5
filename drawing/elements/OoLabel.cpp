/*
 * Shows an editable text on a graph and keeps its hit box in step with what is drawn. The text
 * record does the measuring; the label widens that rectangle by 10 and stores it as its bounds, on
 * every Draw and again after an edit. Hovering only switches the highlight flag and asks for a
 * repaint, and the next Draw paints it. Both ways into editing, menu and double click, end in
 * EditText, which passes the new text to the graph before updating the label.
 */
#include "drawing/elements/OoLabel.h"

#include "drawing/holder/GraphUiHook.h"
#include "drawing/dc/OoDC.h"
#include "drawing/holder/OoGraphHolder.h"
#include "foundation/text/RichText.h"
#include "foundation/export/OoExportStream.h"

#include <memory>
#include <optional>
#include <vector>

namespace {

// The item of the label's menu.
constexpr int kCommandEditText = 1001;

// Vocabulary id of the label element's "type" attribute and the data item
// "value".
constexpr int kXmlLabelType = 560;
constexpr int kItemValue = 65534;

// Moves each side outwards by the margin, so the width and height grow by twice as much: 100 to
// 200 with margin 10 becomes 90 to 210.
OoRect Widened(const OoRect& rect, int margin) {
  return OoRect{rect.left - margin, rect.top - margin, rect.right + margin, rect.bottom + margin};
}

}  // namespace

OoLabel::OoLabel(const OoPoint& anchor, const std::string& text, int escapement, double sizeFactor, int horizontalAlign,
                 int textElement, int verticalAlign, int fontChoice) {
  m_text.SetValue(OoValue(text));
  m_text.SetAnchor(anchor);
  m_text.SetRotation(LabelRotationOfEscapement(escapement));
  m_text.SetAlignment(horizontalAlign, verticalAlign);
  m_text.SetTextElement(textElement);
  m_text.SetFontChoice(fontChoice);
  // The size factor is set last because its setter builds the font, and that reads the font
  // choice; SetFontChoice alone leaves the font as it was.
  m_text.SetSizeFactor(sizeFactor);
}

// The 1.0 must stay a double: an int there would select this same constructor, which would then
// delegate to itself.
OoLabel::OoLabel(const OoPoint& anchor, const std::string& text, int escapement, int textElement, int elementArgA,
                 int elementArgB, int fontChoice, int horizontalAlign)
    : OoLabel(anchor, text, escapement, 1.0, horizontalAlign, textElement, kAlignTop, fontChoice) {
  m_elementArgA = elementArgA;
  m_elementArgB = elementArgB;
}

OoLabel::OoLabel(const OoPoint& anchor, double number, int escapement, const OoFormat& format, double sizeFactor,
                 int horizontalAlign, int textElement, int verticalAlign) {
  m_text.SetValue(OoValue(number));
  m_text.SetNumberFormat(format);
  m_text.SetAnchor(anchor);
  m_text.SetRotation(LabelRotationOfEscapement(escapement));
  m_text.SetAlignment(horizontalAlign, verticalAlign);
  m_text.SetTextElement(textElement);
  // As above, the font choice has to be in place before SetSizeFactor builds the font.
  m_text.SetFontChoice(1);
  m_text.SetSizeFactor(sizeFactor);
}

OoLabel::~OoLabel() = default;

void OoLabel::Draw(OoDC& dc) {
  // Measure comes first since it also selects the font and alignment that DrawText relies on.
  const OoRect rect = m_text.Measure(dc);
  SetBounds(Widened(rect, 10));
  DCImp& imp = dc.BackEnd();
  // The highlight is widened by 5 and the bounds by 10, so repainting the bounds also covers the
  // highlight when it goes away.
  if (m_text.IsHighlighted())
    imp.TranslucentRect(Widened(rect, 5));
  else if (!dc.IsFileOrMetafile() && m_text.GetTextElement() != kUnnamedElement)
    imp.FillRect(rect, GetGraphBackground());
  imp.SetTextColor(GetColor());
  imp.DrawText(RichTextToPlain(m_text.GetString()), rect, m_text.GetClip());
}

void OoLabel::Export(OoExportStream& stream) const {
  // The type is added before the element is begun and cleared at the end, so that it does not pass
  // to a later element. Without a graph or a name the label has no type.
  const std::string type = GetGraph() != nullptr ? GetGraph()->GetTextElementName(m_text.GetTextElement()) : "";
  if (!type.empty()) stream.AddAttribute(kXmlLabelType, type);
  if (stream.IsXmlStream()) {
    // The text directly after the start tag, with no line end before it.
    stream.WriteTextElement("label", m_text.GetString());
  } else {
    // A text stream has no element to end: the label is a line of its own,
    // so that the numbers after it start a line of theirs.
    stream.BeginElement("label");
    stream.BeginRow();
    stream.WriteTextCell(m_text.GetString(), kItemValue, -1);
    stream.EndRow();
    stream.EndElement();
  }
  stream.ClearAttributes();
}

bool OoLabel::OnHover(const OoPoint& /*point*/) {
  if (!m_editable) return false;
  SetGraphCursor(kCursorText);
  m_text.SetHighlighted(true);
  Invalidate();
  return true;
}

void OoLabel::EndHover() {
  m_text.SetHighlighted(false);
  Invalidate();
}

// A right press counts as handled even if the menu is closed without a choice.
bool OoLabel::OnMouse(const OoMouseEvent& event) {
  if (!m_editable) return false;
  switch (event.kind) {
    case kMouseLeftPress:
      return true;
    case kMouseRightPress: {
      OoGraphHolder* holder = GetHolder();
      const std::vector<OoMenuItem> items{{"&Edit Text", kCommandEditText, {}}};
      if (ShowGraphPopupMenu(holder != nullptr ? holder->GetWindow() : nullptr, items, event.screenPoint) ==
          kCommandEditText)
        EditText();
      return true;
    }
    case kMouseLeftDoubleClick:
      EditText();
      return true;
    default:
      return false;
  }
}

// Uses SetText rather than SetValue, so an attached display text receives the edit. A label that
// showed a number holds a text afterwards and no longer uses its number format.
void OoLabel::EditText() {
  OoGraphicOwner* graph = GetGraph();
  OoGraphHolder* holder = GetHolder();
  const int element = m_text.GetTextElement();
  const std::string defaultText =
      graph != nullptr ? graph->GetDefaultElementText(element, m_elementArgA, m_elementArgB) : std::string();
  const std::optional<std::string> edited =
      EditGraphLabel(holder != nullptr ? holder->GetWindow() : nullptr, m_text.GetString(), defaultText);
  // No value means the edit was not accepted; an accepted empty string is a value and goes on to
  // be stored.
  if (!edited) return;
  if (graph != nullptr) graph->SetElementText(element, *edited, m_elementArgA, m_elementArgB);
  // Asked for while the bounds still describe the old text, so that its area is repainted even if
  // the new text is shorter.
  Invalidate();
  m_text.SetText(OoValue(*edited));
  UpdateBounds();
  if (holder != nullptr) holder->Invalidate();
}

// Without a context or a back end the old bounds stay until the next Draw measures again.
void OoLabel::UpdateBounds() {
  std::unique_ptr<OoDC> dc = CreateGraphDC();
  if (dc && dc->HasBackEnd()) SetBounds(Widened(m_text.Measure(*dc), 10));
  DeleteClientDC(dc);
}
