/*
 * Paints an axis title, highlights it under the pointer and lets the user edit it. The text, font
 * and anchor live in the embedded label text; measuring it on a device context gives the box that
 * is widened into the bounds. Hovering only switches the highlight flag and invalidates, so the
 * change shows at the next drawing. An accepted edit goes to the graph's text element and to the
 * label, which is then measured again.
 */
#include "graphs/surface3d/TLabel3D.h"

#include "drawing/dc/DCImp.h"
#include "drawing/holder/GraphUiHook.h"
#include "drawing/dc/OoDC.h"
#include "drawing/holder/OoGraphHolder.h"
#include "foundation/runtime/DisplayMetrics.h"
#include "foundation/values/OoValue.h"
#include "foundation/text/RichText.h"
#include "preferences/groups/OoFontPrefs.h"

#include <memory>
#include <optional>
#include <vector>

namespace {

// LabelFont with its character height h * (10000 / H) * 1.6, truncated, H
// the work area's height (10000 / H in integer division).
OoFontSpec MakeTitleFont() {
  OoFontSpec font = GetLabelFont();
  const int height = GetDesktopWorkAreaSize().height;
  // With a work area 1040 high, 10000 / 1040 is 9, so a character height of 12 becomes 12 * 9 *
  // 1.6 = 172. The test keeps a height of 0 out of the division and leaves the font as it is.
  if (height > 0) font.SetCharHeight(static_cast<int>(font.GetCharHeight() * (10000 / height) * 1.6));
  return font;
}

OoRect Widened(const OoRect& rect, int margin) {
  return OoRect{rect.left - margin, rect.top - margin, rect.right + margin, rect.bottom + margin};
}

void* HolderWindow(const OoGraphic& graphic) {
  OoGraphHolder* holder = graphic.GetHolder();
  return holder != nullptr ? holder->GetWindow() : nullptr;
}

}  // namespace

TLabel3D::TLabel3D(const std::string& text, int orientation, int element) {
  m_text.SetValue(OoValue(text));
  // The orientation goes to the label text only; m_rotation, which Draw applies, stays 0 until
  // SetPlacement.
  m_text.SetRotation(orientation);
  m_text.SetTextElement(element);
  m_text.SetAlignment(1, 4);
  m_text.SetAnchor(OoPoint{0, 0});
  m_text.SetFont(MakeTitleFont());
}

TLabel3D::~TLabel3D() = default;

// Does not measure, so the bounds stay as they were until the next UpdateBounds or Draw.
void TLabel3D::SetPlacement(const OoPoint& position, int horizontalAlign, int verticalAlign, int rotation) {
  m_text.SetAnchor(position);
  m_text.SetAlignment(horizontalAlign, verticalAlign);
  m_rotation = rotation;
}

void TLabel3D::Draw(OoDC& dc) {
  // Set before measuring, because the box is measured on this same context.
  dc.SetTextRotation(m_rotation);
  const OoRect box = m_text.Measure(dc);
  // The highlight reaches 5 beyond the text box and so stays within these bounds.
  SetBounds(Widened(box, 10));
  DCImp& imp = dc.BackEnd();
  if (m_text.IsHighlighted())
    imp.TranslucentRect(Widened(box, 5));
  else if (!dc.IsFileOrMetafile())
    imp.FillRect(box, GetGraphBackground());
  imp.SetTextColor(GetColor());
  // Only the drawn text loses its rich text markup; the stored string keeps it for the editor.
  imp.DrawText(RichTextToPlain(m_text.GetString()), box, m_text.GetClip());
}

void TLabel3D::UpdateBounds() {
  std::unique_ptr<OoDC> dc = CreateGraphDC();
  // Without a context that has a back end the previous bounds stay.
  if (dc && dc->HasBackEnd()) SetBounds(Widened(m_text.Measure(*dc), 10));
  DeleteClientDC(dc);
}

bool TLabel3D::OnHover(const OoPoint&) {
  SetGraphCursor(kCursorText);
  m_text.SetHighlighted(true);
  Invalidate();
  return true;
}

void TLabel3D::EndHover() {
  m_text.SetHighlighted(false);
  Invalidate();
}

bool TLabel3D::OnMouse(const OoMouseEvent& event) {
  if (event.kind == kMouseRightPress) {
    const std::vector<OoMenuItem> items{{"&Edit Text", kCommandEditText, {}}};
    if (ShowGraphPopupMenu(HolderWindow(*this), items, event.screenPoint) != kCommandEditText) return true;
    EditText();
    return true;
  }
  if (event.kind == kMouseLeftDoubleClick) {
    EditText();
    return true;
  }
  // A plain left press is claimed but changes nothing.
  return event.kind == kMouseLeftPress;
}

void TLabel3D::EditText() {
  OoGraphicOwner* graph = GetGraph();
  const int element = m_text.GetTextElement();
  const std::string title = graph != nullptr ? graph->GetTextElementName(element) : std::string();
  const std::optional<std::string> edited = EditGraphLabel(HolderWindow(*this), m_text.GetString(), title);
  // Only a missing result ends the edit here; an empty string is a valid new text.
  if (!edited) return;
  if (graph != nullptr) graph->SetElementText(element, *edited, 0, 0);
  // Called before the text changes, while the bounds still describe the old text. The holder is
  // invalidated after the new measurement.
  Invalidate();
  m_text.SetText(OoValue(*edited));
  UpdateBounds();
  if (OoGraphHolder* holder = GetHolder()) holder->Invalidate();
}
