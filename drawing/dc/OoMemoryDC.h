#pragma once
// OoMemoryDC: a double buffer over another drawing context (kind 4), or that
// context itself when it prints (kind 2).
//
// The buffer covers the area (logical units of the target) and keeps the
// target's logical space: the same logical point lands on the same spot, the
// area's top-left on the buffer's first pixel. It starts filled with the
// target's background colour and is copied onto the target once, when the
// memory drawing context ends. An area of no pixels allocates and copies
// nothing. Over a cairo file the buffer has the file's pixels (points for
// the vector files), starts white and is painted into the file as an image.
#include "drawing/dc/OoDC.h"
#include "foundation/values/OoRect.h"

#include <memory>

class CairoDC;
class OoDeviceContext;

class OoMemoryDC : public OoDC {
 public:
  OoMemoryDC(OoDC& target, const OoRect& area);
  ~OoMemoryDC() override;

  bool IsPrinting() const override { return m_printing; }
  // The buffered area in the target's logical units (the device corners
  // converted back).
  const OoRect& GetArea() const { return m_area; }

 private:
  void CopyToTarget();
  // The buffer over a cairo file's area.
  void BufferFile(const OoRect& area);

  OoDeviceContext* m_target = nullptr;
  // The cairo back end of a file target, when the target is one.
  CairoDC* m_file = nullptr;
  std::unique_ptr<OoDeviceContext> m_buffer;
  OoRect m_area;
  bool m_printing = false;
  bool m_copyBack = false;
};
