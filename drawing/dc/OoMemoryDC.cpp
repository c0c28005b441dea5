/*
 * The constructor decides where drawing goes, and the destructor acts on that choice. A printing
 * target with a device context is drawn on directly; a CairoDC back end gets its buffer from
 * BufferFile; other targets get an image sized by their device corners. m_copyBack is set only
 * after a buffer with pixels is mapped. The target must outlive this object, because CopyToTarget
 * draws on it from the destructor.
 */
#include "drawing/dc/OoMemoryDC.h"

#include "drawing/dc/CairoDC.h"
#include "drawing/dc/OoDeviceContext.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

OoMemoryDC::OoMemoryDC(OoDC& target, const OoRect& area)
    : m_target(target.HasBackEnd() ? target.BackEnd().GetHandle() : nullptr),
      m_area(area),
      m_printing(target.IsPrinting()) {
  if (m_printing && m_target != nullptr) {
    SetHdc(m_target, kDrawingPrinter);
    BackEnd().FillRect(m_area, m_target->State().bkColor);
    return;
  }
  m_printing = false;
  m_file = target.HasBackEnd() ? dynamic_cast<CairoDC*>(&target.BackEnd()) : nullptr;
  if (m_file != nullptr && !area.IsEmpty()) {
    BufferFile(area);
    return;
  }
  if (m_target == nullptr || area.IsEmpty()) {
    // The image without pixels still gives the back end a device context, and m_copyBack stays
    // false.
    m_buffer = OoDeviceContext::CreateImage(0, 0);
    SetHdc(m_buffer.get(), kDrawingMemory);
    return;
  }
  const OoPoint corner1 = m_target->LPtoDP({area.left, area.top});
  const OoPoint corner2 = m_target->LPtoDP({area.right, area.bottom});
  // A mapping may flip an axis: corners at y 300 and 100 give a height of 200.
  const int width = std::abs(corner2.x - corner1.x);
  const int height = std::abs(corner2.y - corner1.y);
  if (width <= 0 || height <= 0) {
    m_buffer = OoDeviceContext::CreateImage(0, 0);
    SetHdc(m_buffer.get(), kDrawingMemory);
    return;
  }
  m_buffer = OoDeviceContext::CreateImage(width, height);
  SetHdc(m_buffer.get(), kDrawingMemory);
  BackEnd().SetMapMode(1);
  const OoDeviceState& targetState = m_target->State();
  // The mode goes first, because a window extent set while the buffer is in kMapText is ignored.
  m_buffer->SetMapMode(targetState.mapMode);
  m_buffer->SetWindowExtent(targetState.windowExtent);
  m_buffer->SetViewportExtent(targetState.viewportExtent);
  // Corners are sorted in device units, so with a flipped y axis m_area.top can exceed
  // m_area.bottom. As window origin, that corner lands on buffer pixel (0, 0).
  const OoPoint topLeft{std::min(corner1.x, corner2.x), std::min(corner1.y, corner2.y)};
  const OoPoint bottomRight{std::max(corner1.x, corner2.x), std::max(corner1.y, corner2.y)};
  const OoPoint logical1 = m_target->DPtoLP(topLeft);
  const OoPoint logical2 = m_target->DPtoLP(bottomRight);
  m_area = {logical1.x, logical1.y, logical2.x, logical2.y};
  m_buffer->SetWindowOrigin({m_area.left, m_area.top});
  m_buffer->SetViewportOrigin({0, 0});
  m_copyBack = true;
  BackEnd().FillRect(m_area, targetState.bkColor);
}

void OoMemoryDC::BufferFile(const OoRect& area) {
  const OoRect window = m_file->GetWindow();
  const OoRect viewport = m_file->GetViewport();
  // An area 500 wide in a window of 1000 over a viewport of 800 gives 400 pixels.
  const int width =
      static_cast<int>(std::lround(std::abs(static_cast<double>(area.Width()) * viewport.Width() / window.Width())));
  const int height =
      static_cast<int>(std::lround(std::abs(static_cast<double>(area.Height()) * viewport.Height() / window.Height())));
  if (width <= 0 || height <= 0) {
    m_file = nullptr;
    m_buffer = OoDeviceContext::CreateImage(0, 0);
    SetHdc(m_buffer.get(), kDrawingMemory);
    return;
  }
  m_buffer = OoDeviceContext::CreateImage(width, height);
  SetHdc(m_buffer.get(), kDrawingMemory);
  BackEnd().SetMapMode(1);
  m_buffer->SetWindowOrigin({area.left, area.top});
  m_buffer->SetWindowExtent({area.Width(), area.Height()});
  m_buffer->SetViewportExtent({width, height});
  m_copyBack = true;
}

void OoMemoryDC::CopyToTarget() {
  if (!m_copyBack || m_buffer == nullptr) return;
  m_copyBack = false;
  if (m_file != nullptr) {
    m_file->PaintImage(m_buffer->GetSurface(), m_area);
  } else if (m_target != nullptr) {
    m_target->CopyFrom(*m_buffer, m_area, {m_area.left, m_area.top});
  }
}

OoMemoryDC::~OoMemoryDC() {
  // Copying needs the buffer's pixels, and Finish runs while the device context handed to SetHdc
  // still exists, so the buffer is freed last.
  if (!m_printing) CopyToTarget();
  if (HasBackEnd()) BackEnd().Finish();
  m_buffer.reset();
}
