#pragma once
// An owning graph for the line, label and error-bar tests: the fake owner
// with drawing contexts on a logging back end, the element texts, the
// element names of the graph data, a horizontal scale and a count of whole
// redraws; and a holder without a window.
#include "drawing/dc/OoClientDC.h"
#include "drawing/dc/OoDC.h"
#include "drawing/holder/OoGraphHolder.h"
#include "drawing/scales/TScale.h"
#include "drawing/tests/FakeGraphicOwner.h"
#include "drawing/tests/RecordingBackEnd.h"
#include "foundation/tables/LBroadcaster.h"
#include "graphs/base/OoGraphData.h"

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace drawingtest {

// The recording back end that also writes down raster operations, pen width
// and style, brush, fills and the translucent highlight.
class LoggingBackEnd : public RecordingBackEnd {
 public:
  LoggingBackEnd(std::vector<std::string>& log, int& deletions) : RecordingBackEnd(log, deletions), m_calls(log) {}
  int SetRop(int code) override {
    m_calls.push_back("Rop " + std::to_string(code));
    const int previous = m_rop;
    m_rop = code;
    return previous;
  }
  int SetPenWidth(int width) override {
    m_calls.push_back("Width " + std::to_string(width));
    return width;
  }
  int SetPenStyle(int style) override {
    m_calls.push_back("Style " + std::to_string(style));
    return style;
  }
  void SetBrushColor(OoColor color) override { m_calls.push_back("Brush " + std::to_string(color.Value())); }
  void FillRect(const OoRect& r, OoColor color) override {
    m_calls.push_back("Fill " + Rect(r) + " " + std::to_string(color.Value()));
  }
  void TranslucentRect(const OoRect& r) override { m_calls.push_back("Translucent " + Rect(r)); }

 private:
  static std::string Rect(const OoRect& r) {
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + ")";
  }
  std::vector<std::string>& m_calls;
  int m_rop = 0;
};

// A drawing context on a logging back end whose text is charWidth per byte
// and charHeight high.
inline std::unique_ptr<OoDC> MakeLoggingDC(std::vector<std::string>& log, int& deletions, int charWidth = 0,
                                           int charHeight = 0, int kind = kDrawingMemory) {
  auto dc = std::make_unique<OoDC>();
  auto imp = std::make_unique<LoggingBackEnd>(log, deletions);
  imp->charWidth = charWidth;
  imp->charHeight = charHeight;
  imp->SetKind(kind);
  dc->SetBackEnd(std::move(imp));
  return dc;
}

class GraphicTestOwner : public FakeOwner {
 public:
  std::unique_ptr<OoDC> CreateDragDC() override {
    ++dragContexts;
    return MakeLoggingDC(log, deletions, charWidth, charHeight);
  }
  std::string GetDefaultElementText(int element, int a, int b) const override {
    defaultAsks.emplace_back(element, a, b);
    return defaultText;
  }
  void SetElementText(int element, const std::string& text, int a, int b) override {
    stored.emplace_back(element, text, a, b);
  }
  std::string GetTextElementName(int element) const override {
    const auto names = GraphTextElementNames();
    const auto it = names.find(element);
    return it == names.end() ? std::string() : it->second;
  }
  const TScale* GetHorizontalScale() const override { return scale; }
  void DrawGraph(OoDC&) override { ++graphDraws; }

  std::vector<std::string> log;
  int deletions = 0;
  int charWidth = 0;
  int charHeight = 0;
  std::string defaultText;
  mutable std::vector<std::tuple<int, int, int>> defaultAsks;
  std::vector<std::tuple<int, std::string, int, int>> stored;
  const TScale* scale = nullptr;
  int graphDraws = 0;
};

// A holder whose client area is a fixed rectangle and which has no window.
class WindowlessHolder : public OoGraphHolder {
 public:
  explicit WindowlessHolder(OoRect clientRect = {0, 0, 1000, 1000}) : client(clientRect) {}
  bool Invalidate() override {
    ++invalidations;
    return true;
  }
  bool InvalidateRect(const OoRect&, bool) override { return true; }
  bool GetClientRect(OoRect& rect) const override {
    rect = client;
    return true;
  }
  std::unique_ptr<OoClientDC> CreateClientDC() override { return nullptr; }
  void Redraw() override {}
  void OnCommand(int) override {}

  OoRect client;
  int invalidations = 0;
};

// Writes down the messages broadcast to it.
class MessageRecorder : public LListener {
 public:
  void OnMessage(std::uint16_t id, void*) override { ids.push_back(id); }
  std::vector<int> ids;
};

}  // namespace drawingtest
