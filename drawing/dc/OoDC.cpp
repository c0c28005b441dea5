/*
 * Forwards drawing calls to the attached back end and composes frames, gradient panels and bars
 * from its primitives. Simple calls are one step through BackEnd(); the compound ones issue
 * several in a fixed order. They share the back end's pen and current position, so what one call
 * leaves set carries into the next. Bitmap copies take another path: a temporary OoBitmapDC wraps
 * the source, and its device context is copied into this one's.
 */
#include "drawing/dc/OoDC.h"

#include "document/files/OoFileName.h"
#include "drawing/dc/CairoDC.h"
#include "drawing/dc/MFCDC.h"
#include "drawing/dc/OoBitmapDC.h"
#include "drawing/dc/OoDeviceContext.h"
#include "drawing/export/OoDibBitmap.h"
#include "foundation/runtime/OoAssert.h"
#include "foundation/runtime/OoDrawingColors.h"

#include <algorithm>
#include <utility>

namespace {

// The interface element colours of the frames.
OoColor ButtonHighlight() { return UiElementColor(0); }
OoColor ButtonFace() { return UiElementColor(1); }
OoColor ButtonShadow() { return UiElementColor(2); }
OoColor FrameBlack() { return UiElementColor(3); }

OoColor HalfWayFromWhite(OoColor color) {
  OoColor white(255, 255, 255);
  return white.Average(color);
}

}  // namespace

OoDC::OoDC() = default;

OoDC::~OoDC() = default;

// Without a back end this answers false, as IsFileOrMetafile does, so both may be asked before one
// is attached.
bool OoDC::IsPrinting() const { return m_imp != nullptr && m_imp->GetKind() == kDrawingPrinter; }

bool OoDC::IsFileOrMetafile() const { return m_imp != nullptr && m_imp->GetKind() == kDrawingFile; }

DCImp& OoDC::BackEnd() const {
  OO_ASSERT(m_imp != nullptr, "a drawing context is drawn on before a back end is attached");
  return *m_imp;
}

void OoDC::SetBackEnd(std::unique_ptr<DCImp> imp) { m_imp = std::move(imp); }

void OoDC::SetHdc(OoDeviceContext* deviceContext, int kind) {
  // The back end gets a plain pointer: the subclass owns the device context and must finish the
  // back end before releasing it, because its members go before the base class deletes m_imp.
  SetBackEnd(std::make_unique<MFCDC>(deviceContext, kind));
}

void OoDC::SetCairo(int kind, const OoSize& size, const OoFileName& fileName) {
  SetBackEnd(std::make_unique<CairoDC>(kind, size, fileName));
}

void OoDC::SetFont(const OoFontSpec& font) {
  DCImp& imp = BackEnd();
  if (imp.GetFont().Equals(font)) return;
  imp.GetFont() = font;
  imp.SelectFont(true);
}

void OoDC::SetTextAlign(int horizontal, int vertical) { BackEnd().SetTextAlign(horizontal, vertical); }

void OoDC::SetTextRotation(int tenthsOfDegree) { BackEnd().GetFont().SetEscapement(tenthsOfDegree); }

void OoDC::SetFontSize(int charHeight) { BackEnd().GetFont().SetCharHeight(charHeight); }

void OoDC::SetFontStyleBits(std::uint16_t bits) { BackEnd().GetFont().SetStyleBits(bits); }

void OoDC::SetFontStyle(int styleIndex, bool on) { BackEnd().GetFont().SetStyle(styleIndex, on); }

void OoDC::SetTabExpansion(int tabExpansion) { BackEnd().GetFont().SetTabExpansion(tabExpansion); }

void OoDC::MoveTo(const OoPoint& point) { BackEnd().MoveTo(point.x, point.y); }

void OoDC::LineTo(const OoPoint& point) { BackEnd().LineTo(point.x, point.y); }

void OoDC::DrawLine(int x1, int y1, int x2, int y2) {
  DCImp& imp = BackEnd();
  imp.MoveTo(x1, y1);
  imp.LineTo(x2, y2);
}

void OoDC::Rectangle(const OoRect& rect) { BackEnd().Rectangle(rect.left, rect.top, rect.right, rect.bottom); }

void OoDC::Ellipse(const OoRect& rect) { BackEnd().Ellipse(rect.left, rect.top, rect.right, rect.bottom); }

void OoDC::EllipseAt(const OoPoint& point, const OoSize& size) {
  BackEnd().Ellipse(point.x, point.y, point.x + size.width, point.y + size.height);
}

void OoDC::TextOut(const std::string& text, const OoPoint& point) { BackEnd().TextOut(text, point); }

void OoDC::DrawRectOutline(const OoRect& rect) {
  DCImp& imp = BackEnd();
  imp.MoveTo(rect.left, rect.top);
  // Right and bottom are exclusive: for the rectangle 0, 0, 10, 5 the lines run at x = 0 and 9 and
  // at y = 0 and 4.
  imp.LineTo(rect.right - 1, rect.top);
  imp.LineTo(rect.right - 1, rect.bottom - 1);
  imp.LineTo(rect.left, rect.bottom - 1);
  imp.LineTo(rect.left, rect.top);
}

void OoDC::DrawFrame3D(const OoRect& rect, OoColor c1, OoColor c2, OoColor c3, OoColor c4) {
  DCImp& imp = BackEnd();
  // Each second colour goes on from where the first one's line ended, so the order of the moves
  // matters. For 0, 0, 10, 10 the outer frame lies on 0 and 9, the inner one on 1 and 8.
  imp.SetPenColor(c1);
  imp.MoveTo(rect.left, rect.bottom - 1);
  imp.LineTo(rect.left, rect.top);
  imp.LineTo(rect.right - 1, rect.top);
  imp.SetPenColor(c2);
  imp.LineTo(rect.right - 1, rect.bottom - 1);
  imp.LineTo(rect.left, rect.bottom - 1);
  imp.SetPenColor(c3);
  // Starts at bottom - 3 because the row bottom - 2 belongs to the c4 line drawn last.
  imp.MoveTo(rect.left + 1, rect.bottom - 3);
  imp.LineTo(rect.left + 1, rect.top + 1);
  imp.LineTo(rect.right - 2, rect.top + 1);
  imp.SetPenColor(c4);
  imp.LineTo(rect.right - 2, rect.bottom - 2);
  imp.LineTo(rect.left + 1, rect.bottom - 2);
}

void OoDC::DrawRaisedFrame(const OoRect& rect) {
  DrawFrame3D(rect, ButtonFace(), FrameBlack(), ButtonHighlight(), ButtonShadow());
}

void OoDC::DrawPressedFrame(const OoRect& rect) {
  DrawFrame3D(rect, FrameBlack(), ButtonHighlight(), ButtonShadow(), ButtonFace());
}

void OoDC::DrawSunkenFrame(const OoRect& rect) {
  // Differs from the pressed frame only at the left and top, where shadow and black change places.
  DrawFrame3D(rect, ButtonShadow(), ButtonHighlight(), FrameBlack(), ButtonFace());
}

void OoDC::DrawHighlightButton(const OoRect& rect) {
  // The gradient covers the whole rectangle, so it has to be painted before the frame.
  BackEnd().GradientRect(rect, OoColor(255, 255, 255), HalfWayFromWhite(GetDrawingColors().highlightedCell), false);
  DrawRaisedFrame(rect);
}

void OoDC::FillGradientRect(const OoRect& rect) {
  BackEnd().GradientRect(rect, ButtonFace(), ButtonShadow(), false);
  DrawPressedFrame(rect);
}

void OoDC::DrawBevelFrame(const OoRect& rect) {
  BackEnd().GradientRect(rect, OoColor(255, 255, 255), HalfWayFromWhite(ButtonShadow()), false);
  DrawRaisedFrame(rect);
}

void OoDC::FillGridPanel(const OoRect& rect, OoColor color, int divisions) {
  BackEnd().FillRect(rect, color);
  if (divisions < 3) return;
  const double width = rect.right - rect.left;
  for (int k = 1; k < divisions; ++k) {
    // Each line is computed from the left edge rather than by adding a truncated step, so the
    // error does not grow: 200 wide in 3 divisions gives 66 and 133, not 66 and 132.
    const int x = rect.left + static_cast<int>(k * width / divisions);
    DrawLine(x, rect.top, x, rect.bottom);
  }
}

void OoDC::DrawBar(const OoRect& rect, OoColor color, OoColor highlightColor, bool horizontal, bool selected) {
  BackEnd().FillRect(rect, color);
  if (horizontal || !selected) return;
  const int across = (rect.right - rect.left) / 4;
  // A bar of 40 by 20 has across = 10 and along = 5, so the box is 10, 5, 30, 15. Under 4 wide
  // both are 0 and the highlight covers the whole bar.
  const int along = std::min(across, (rect.bottom - rect.top) / 4);
  BackEnd().FillRect(OoRect{rect.left + across, rect.top + along, rect.right - across, rect.bottom - along},
                     highlightColor);
}

void OoDC::BlitBitmap(const OoDibBitmap& bitmap, const OoPoint& point) {
  const OoSize size = bitmap.GetSize();
  // One bitmap pixel takes one logical unit here, so a scaled mapping on this drawing context
  // scales the picture too.
  BlitBitmapPart(bitmap, {point.x, point.y, point.x + size.width, point.y + size.height}, {0, 0});
}

void OoDC::BlitBitmapPart(const OoDibBitmap& bitmap, const OoRect& destination, const OoPoint& source) {
  // Tested on m_imp directly instead of through BackEnd(): with no back end, or one without a
  // device context, the copy is skipped without an assertion.
  if (bitmap.IsEmpty() || m_imp == nullptr || m_imp->GetHandle() == nullptr) return;
  const OoBitmapDC bitmapDC(bitmap);
  m_imp->GetHandle()->CopyFrom(*bitmapDC.BackEnd().GetHandle(), destination, source);
}
