/*
 * Stands in for a real drawing surface: selected calls each become one string in a vector the test
 * owns, while the others do nothing and return a fixed value or their own argument. Text sizes
 * follow from two public numbers that a test sets before drawing, so expected positions can be
 * worked out by hand. Tests compare the strings exactly, so their spelling and spacing must stay
 * as they are.
 */
#pragma once
// A back end for the drawing tests that writes down the calls made of it and
// measures text by a fixed width per byte.
#include "drawing/dc/DCImp.h"

#include <string>
#include <utility>
#include <vector>

namespace drawingtest {

// A back end that writes down the calls the facade makes of it (a polyline
// as "Polyline (x,y)(x,y)...").
class RecordingBackEnd : public DCImp {
 public:
  // Keeps references to both arguments, so the log and the counter must outlive this object; the
  // destructor still writes to the counter.
  RecordingBackEnd(std::vector<std::string>& log, int& deletions)
      : DCImp(kDrawingMemory), m_log(log), m_deletions(deletions) {}
  ~RecordingBackEnd() override { ++m_deletions; }

  OoDeviceContext* GetHandle() const override { return nullptr; }
  void Finish() override { Log("Finish"); }
  OoPixelRows GetPixels() override { return {}; }
  void MoveTo(int x, int y) override { Log("MoveTo " + Point(x, y)); }
  void LineTo(int x, int y) override { Log("LineTo " + Point(x, y)); }
  void Rectangle(int l, int t, int r, int b) override { Log("Rectangle " + Point(l, t) + Point(r, b)); }
  void FocusRect(const OoRect&) override { Log("FocusRect"); }
  bool Ellipse(int l, int t, int r, int b) override {
    Log("Ellipse " + Point(l, t) + Point(r, b));
    return true;
  }
  // The shapes from here to StrokeAndFillPath report success but leave no entry, so the log cannot
  // show whether they were called.
  bool PieByPoints(int, int, int, int, int, int, int, int) override { return true; }
  bool PieByAngles(int, int, int, int, double, double) override { return true; }
  bool Arc(int, int, int, int, int, int, int, int) override { return true; }
  bool Chord(int, int, int, int, double, double) override { return true; }
  bool Polygon(std::span<const OoPoint>) override { return true; }
  bool BeginPath() override { return true; }
  bool EndPath() override { return true; }
  bool StrokePath() override { return true; }
  bool FillPath() override { return true; }
  bool StrokeAndFillPath() override { return true; }
  int DottedLine(int, int, int, int) override { return 0; }
  void PlayMetafile(const OoMetafilePicture&, const OoRect&) override {}
  // The points (1,2) and (3,4) give "Polyline (1,2)(3,4)"; an empty span leaves "Polyline " with
  // its trailing space.
  bool Polyline(std::span<const OoPoint> points) override {
    std::string call = "Polyline ";
    for (const OoPoint& p : points) call += Point(p.x, p.y);
    Log(call);
    return true;
  }
  bool PolyPolygon(std::span<const OoPoint>, std::span<const int>) override { return true; }
  void SelectFont(bool force) override { Log(force ? "SelectFont force" : "SelectFont"); }
  // Hands back the new colour, not the previous one, as nothing is stored here; the other setters
  // that return a value do the same.
  OoColor SetTextColor(OoColor color) override { return color; }
  void SetPenColor(OoColor color) override { Log("Pen " + std::to_string(color.Value())); }
  void SetBrushColor(OoColor) override {}
  OoColor SetBkColor(OoColor color) override { return color; }
  int SetPenWidth(int width) override { return width; }
  int SetPenStyle(int style) override { return style; }
  int SetRop(int code) override { return code; }
  void SetMapMode(int) override {}
  void SetWindow(const OoRect&) override {}
  OoRect GetWindow() const override { return {}; }
  void SetViewport(const OoRect&) override {}
  OoRect GetViewport() const override { return {}; }
  double GetScaleRatio() const override { return 1.0; }
  void FillRect(const OoRect&, OoColor) override {}
  // No space separates the second corner from the first colour: (0,0) to (10,5) with values 1 and
  // 2, horizontal, gives "Gradient (0,0)(10,5)1 2 across".
  void GradientRect(const OoRect& r, OoColor c1, OoColor c2, bool horizontal) override {
    Log("Gradient " + Point(r.left, r.top) + Point(r.right, r.bottom) + std::to_string(c1.Value()) + " " +
        std::to_string(c2.Value()) + (horizontal ? " across" : " down"));
  }
  void GradientPolygon(std::span<const OoPoint>, std::span<const OoColor>) override {}
  void InvertRect(const OoRect&) override {}
  void TranslucentRect(const OoRect&) override {}
  int IntersectClipRect(const OoRect&) override { return 0; }
  // Each byte charWidth wide and a line charHeight high (0 by default),
  // turned for vertical text.
  OoSize GetTextExtent(const std::string& text) override {
    // Counts bytes, not characters: at charWidth 100 a two-byte "é" is 200 wide. Empty text has no
    // height either.
    OoSize size{static_cast<int>(text.size()) * charWidth, text.empty() ? 0 : charHeight};
    const int escapement = GetFont().GetEscapement();
    // Only these two exact values swap the sides: "abc" at 100 by 150 measures 300 x 150 level and
    // 150 x 300 turned. Other angles keep the level size.
    if (escapement == 900 || escapement == 2700) std::swap(size.width, size.height);
    return size;
  }
  OoSize GetRichTextExtent(const std::string&) override { return {}; }
  void DrawRichText(const std::string&, const OoRect&) override {}
  // Empty text still leaves an entry, with two spaces before the point, as in "TextOut
  // (1700,8306)".
  void TextOut(const std::string& text, const OoPoint& p) override { Log("TextOut " + text + " " + Point(p.x, p.y)); }
  // Records the top left corner and the font's escapement at the time of the call; the right and
  // bottom edges and the flag are not written down.
  int DrawText(const std::string& text, const OoRect& r, bool) override {
    Log("DrawText " + text + " " + Point(r.left, r.top) + " " + std::to_string(GetFont().GetEscapement()));
    return 0;
  }
  OoRect DrawTextCalcRect(const std::string&, const OoRect& rect) override { return rect; }

  // Both are 0 until a test sets them, and then all text measures 0 x 0. They are read at each
  // measurement, so a change takes effect at once.
  int charWidth = 0;
  int charHeight = 0;

 private:
  // The one spelling of a point in the log, without a space after the comma; tests that search for
  // coordinates depend on it.
  static std::string Point(int x, int y) { return "(" + std::to_string(x) + "," + std::to_string(y) + ")"; }
  void Log(const std::string& call) { m_log.push_back(call); }

  std::vector<std::string>& m_log;
  int& m_deletions;
};

}  // namespace drawingtest
