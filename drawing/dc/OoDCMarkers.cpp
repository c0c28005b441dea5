// The point markers of the drawing facade: design points, series points and
// the symbols of legend entries.
#include "drawing/elements/GraphColors.h"
#include "drawing/dc/OoDC.h"

#include <algorithm>
#include <array>

namespace {

const OoColor kBlack(0, 0, 0);
const OoColor kWhite(255, 255, 255);

// A negative n shrinks the rectangle: with -20 a width of 100 becomes 60.
OoRect Widened(const OoRect& rect, int n) { return {rect.left - n, rect.top - n, rect.right + n, rect.bottom + n}; }

OoRect Shifted(const OoRect& rect, int dx, int dy) {
  return {rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}

// The ignored point: the circle with two chords cut out of its fill, which
// leaves a ring and a diagonal bar.
void DrawIgnoredPoint(DCImp& imp, const OoRect& r) {
  const int dx = r.Width() / 8;
  const int dy = r.Height() / 8;
  // Circle and chords form one path, so the even-odd rule set in PrepareContext leaves the areas
  // inside both unfilled. Filled one by one, the chords would be painted over the circle instead.
  imp.BeginPath();
  imp.Ellipse(r.left, r.top, r.right, r.bottom);
  // The two chords are equal and face each other: from -0.485 to 2.056 and from 2.656 to 5.198
  // (-1.085 plus a full turn), each 2.542 radians. The gaps of 0.6 radians at both ends are where
  // the bar meets the ring.
  imp.Chord(r.left + dx, r.top + dy, r.right - dx, r.bottom - dy, -0.4853981633974483, 2.056194490192345);
  imp.Chord(r.left + dx, r.top + dy, r.right - dx, r.bottom - dy, 2.6561944901923447, -1.0853981633974483);
  imp.EndPath();
  imp.StrokeAndFillPath();
}

// The missing point: the circle with four quarter pies pushed outwards, each
// away from the centre along its own middle direction.
void DrawMissingPoint(DCImp& imp, const OoRect& r) {
  constexpr double kQuarter = 0.7853981633974483;  // pi / 4
  const int insetX = r.Width() / 5;
  const int insetY = r.Height() / 5;
  const OoRect pie{r.left + insetX, r.top + insetY, r.right - insetX, r.bottom - insetY};
  // In a circle 100 wide the pies' box is 60 wide and moves by 10, so the pies stay inside the
  // circle. Below a width of 10 the move is 0, and the pies meet sideways with no gap.
  const int moveX = r.Width() / 10;
  const int moveY = r.Height() / 10;
  struct Quarter {
    double start;
    double end;
    int dx;
    int dy;
  };
  // The last quarter ends at a smaller angle than it starts, since it runs through angle 0.
  const std::array<Quarter, 4> quarters = {{
      {kQuarter, 3 * kQuarter, 0, -moveY},      // top, moved up
      {3 * kQuarter, 5 * kQuarter, -moveX, 0},  // left, moved left
      {5 * kQuarter, 7 * kQuarter, 0, moveY},   // bottom, moved down
      {7 * kQuarter, kQuarter, moveX, 0},       // right, moved right
  }};
  // As with the ignored point, a single path turns the pies into holes. What stays filled is the
  // rim and the diagonal bars between the pies, which do not overlap once moved apart.
  imp.BeginPath();
  imp.Ellipse(r.left, r.top, r.right, r.bottom);
  for (const Quarter& q : quarters) {
    const OoRect at = Shifted(pie, q.dx, q.dy);
    imp.PieByAngles(at.left, at.top, at.right, at.bottom, q.start, q.end);
  }
  imp.EndPath();
  imp.StrokeAndFillPath();
}

// The verification point: three filled pieces with two pen strokes between
// them.
void DrawVerificationPoint(DCImp& imp, const OoRect& rect) {
  const int l = rect.left;
  const int t = rect.top;
  const int r = rect.right;
  const int b = rect.bottom;
  // For 0, 0, 60, 60 this gives cy = 30, cx = 20 and hb = 10. The pieces then leave open a
  // tick-shaped band with its upper edge through (0, 20), (20, 40), (60, 0) and its lower edge
  // through (0, 40), (20, 60), (60, 20).
  const int cy = (t + b) / 2;
  const int cx = (l + r) / 2 - (r - l) / 6;
  const int hb = (b - t) / 6;
  const std::array<OoPoint, 4> upper = {{{l, t}, {l, cy - hb}, {cx, b - 2 * hb}, {r, t}}};
  imp.Polygon(upper);
  // The strokes close the two open ends of the band, on the left side here and on the right side
  // below; the polygons do not reach along these stretches.
  imp.MoveTo(l, cy - hb);
  imp.LineTo(l, cy + hb);
  const std::array<OoPoint, 3> left = {{{l, cy + hb}, {l, b}, {cx, b}}};
  imp.Polygon(left);
  imp.MoveTo(r, t + 2 * hb);
  imp.LineTo(r, t);
  const std::array<OoPoint, 3> right = {{{cx, b}, {r, b}, {r, t + 2 * hb}}};
  imp.Polygon(right);
}

}  // namespace

void OoDC::DrawMarker(int code, OoColor brush, const OoRect& rect) {
  DCImp& imp = BackEnd();
  imp.SetPenColor(kBlack);
  imp.SetBrushColor(brush);
  const int l = rect.left;
  const int t = rect.top;
  const int r = rect.right;
  const int b = rect.bottom;
  // Halving the width rather than the sum l + r keeps the shape the same wherever the marker lies,
  // also at negative coordinates, where integer division rounds towards zero.
  const int cx = l + (r - l) / 2;
  const int cy = t + (b - t) / 2;
  // At least 1, so the arms of the two crosses keep some thickness in a rectangle less than 6 wide
  // or high.
  const int w6 = std::max(1, (r - l) / 6);
  const int h6 = std::max(1, (b - t) / 6);
  switch (code) {
    case 0:
      imp.Rectangle(l, t, r, b);
      break;
    case 1: {
      const std::array<OoPoint, 3> points = {{{l, b}, {cx, t}, {r, b}}};
      imp.Polygon(points);
      break;
    }
    case 2: {
      const std::array<OoPoint, 4> points = {{{cx, t}, {l, cy}, {cx, b}, {r, cy}}};
      imp.Polygon(points);
      break;
    }
    case 3: {
      // An upright cross with arms a third of the size: in 0, 0, 12, 12 they run from 4 to 8 both
      // ways.
      const std::array<OoPoint, 12> points = {{{cx - w6, t},
                                               {cx - w6, cy - h6},
                                               {l, cy - h6},
                                               {l, cy + h6},
                                               {cx - w6, cy + h6},
                                               {cx - w6, b},
                                               {cx + w6, b},
                                               {cx + w6, cy + h6},
                                               {r, cy + h6},
                                               {r, cy - h6},
                                               {cx + w6, cy - h6},
                                               {cx + w6, t}}};
      imp.Polygon(points);
      break;
    }
    case 4: {
      // The diagonal cross: the corners are cut by w6 and h6, and the four inner points lie the
      // same distance from the centre.
      const std::array<OoPoint, 12> points = {{{l, t + h6},
                                               {cx - w6, cy},
                                               {l, b - h6},
                                               {l + w6, b},
                                               {cx, cy + h6},
                                               {r - w6, b},
                                               {r, b - h6},
                                               {cx + w6, cy},
                                               {r, t + h6},
                                               {r - w6, t},
                                               {cx, cy - h6},
                                               {l + w6, t}}};
      imp.Polygon(points);
      break;
    }
    case 5: {
      // The order of the points is deliberate in effect: the edges cross in the middle and give
      // two triangles, on the left and right sides. Going round the corners in turn would give a
      // full rectangle.
      const std::array<OoPoint, 4> points = {{{l, t}, {l, b}, {r, t}, {r, b}}};
      imp.Polygon(points);
      break;
    }
    case 6: {
      const std::array<OoPoint, 6> points = {{{l, t}, {l, cy}, {cx, b}, {r, cy}, {r, t}, {cx, cy}}};
      imp.Polygon(points);
      break;
    }
    case 7:
    case kDesignPointColorId:
      imp.Ellipse(l, t, r, b);
      break;
    case 8: {
      const std::array<OoPoint, 3> points = {{{r, b}, {r, t}, {l, cy}}};
      imp.Polygon(points);
      break;
    }
    case 9: {
      const std::array<OoPoint, 3> points = {{{l, b}, {l, t}, {r, cy}}};
      imp.Polygon(points);
      break;
    }
    case kIgnoredPointColorId:
      DrawIgnoredPoint(imp, rect);
      break;
    case kMissingPointColorId:
      DrawMissingPoint(imp, rect);
      break;
    case kVerificationPointColorId:
      DrawVerificationPoint(imp, rect);
      break;
    // For the interval codes the brush colour becomes the pen colour, replacing the black set
    // above. The codes do not follow the order of the styles: -8, -6, -7 stand for 1, 2, 3.
    case -8:
      DrawIntervalSample(rect, 1, brush);
      break;
    case -6:
      DrawIntervalSample(rect, 2, brush);
      break;
    case -7:
      DrawIntervalSample(rect, 3, brush);
      break;
    default:
      // -1, -3, -4, -5, -9, -10 and unknown codes have no shape.
      break;
  }
}

void OoDC::DrawIntervalSample(const OoRect& rect, int style, OoColor color) {
  DCImp& imp = BackEnd();
  imp.SetPenColor(color);
  imp.SetPenWidth(1);
  imp.SetPenStyle(GetIntervalLineStyle(style));
  // For an odd height this lies one below the cy of DrawMarker: with top 0 and bottom 5 it is 3,
  // not 2.
  const int middle = rect.bottom - (rect.bottom - rect.top) / 2;
  imp.MoveTo(rect.left, middle);
  imp.LineTo(rect.right, middle);
  imp.SetPenStyle(kPenSolid);
}

void OoDC::DrawMarkerOutlined(int code, OoColor color, const OoRect& rect) {
  DCImp& imp = BackEnd();
  switch (code) {
    case kMissingPointColorId: {
      const OoRect wide = Widened(rect, 20);
      // This marker has holes, so white is laid under it rather than as a smaller marker on top.
      // Both use the same widened rectangle, and DrawMarker then sets its own pen and brush.
      imp.SetBrushColor(kWhite);
      imp.Ellipse(wide.left, wide.top, wide.right, wide.bottom);
      DrawMarker(code, color, wide);
      break;
    }
    case kVerificationPointColorId: {
      const OoRect wide = Widened(rect, 25);
      imp.SetBrushColor(kWhite);
      // A rectangle, not an ellipse, because the pieces of this marker reach into the corners.
      imp.Rectangle(wide.left, wide.top, wide.right, wide.bottom);
      DrawMarker(code, color, wide);
      break;
    }
    default:
      // The large marker must come first, or it would cover the white one. A rectangle 100 wide
      // gives 150 in the colour, then 100 in white.
      DrawMarker(code, color, Widened(rect, 25));
      DrawMarker(code, kWhite, rect);
      break;
  }
}

void OoDC::DrawMarkerRinged(int code, OoColor color, const OoRect& rect) {
  switch (code) {
    case kMissingPointColorId:
    case kIgnoredPointColorId:
      DrawMarker(code, color, Widened(rect, 40));
      break;
    case kVerificationPointColorId:
      DrawMarker(code, color, Widened(rect, 50));
      break;
    default:
      // Painted from the largest to the smallest: for a width of 100 these are 200, 140 and 60.
      // The rectangle has to be more than 40 wide and high for the innermost marker to have any
      // extent.
      DrawMarker(code, color, Widened(rect, 50));
      DrawMarker(code, kWhite, Widened(rect, 20));
      DrawMarker(code, color, Widened(rect, -20));
      break;
  }
}

OoFontSpec OoDC::GetFont() const { return BackEnd().GetFont(); }
