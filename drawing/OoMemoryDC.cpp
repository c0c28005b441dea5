/*
 * Gives drawing code an off-screen image in place of a target and copies the finished picture back
 * in one step. A printing target is drawn on directly instead. A missing target or an empty area
 * gets a buffer that is not copied back. The destructor does the copy unless CopyToTarget has
 * already been called.
 */
#include "drawing/OoMemoryDC.h"

#include "drawing/OoDeviceContext.h"

#include <algorithm>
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
  if (m_target == nullptr || area.IsEmpty()) {
    m_buffer = OoDeviceContext::CreateImage(area.IsEmpty() ? 0 : area.Width(), area.IsEmpty() ? 0 : area.Height());
    SetHdc(m_buffer.get(), kDrawingMemory);
    if (m_target == nullptr && !area.IsEmpty()) {
      m_buffer->SetWindowOrigin({area.left, area.top});
      BackEnd().FillRect(m_area, OoColor(255, 255, 255));
    }
    return;
  }
  const OoPoint corner1 = m_target->LPtoDP({area.left, area.top});
  const OoPoint corner2 = m_target->LPtoDP({area.right, area.bottom});
  // The mapping may flip an axis, so the corners can come in either order: device y from 300 to
  // 100 still gives height 200.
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
  m_buffer->SetMapMode(targetState.mapMode);
  m_buffer->SetWindowExtent(targetState.windowExtent);
  m_buffer->SetViewportExtent(targetState.viewportExtent);
  const OoPoint topLeft{std::min(corner1.x, corner2.x), std::min(corner1.y, corner2.y)};
  const OoPoint bottomRight{std::max(corner1.x, corner2.x), std::max(corner1.y, corner2.y)};
  // The sorted device corners are mapped back so that the buffer's first pixel gets the logical
  // point of the target's top left one.
  const OoPoint logical1 = m_target->DPtoLP(topLeft);
  const OoPoint logical2 = m_target->DPtoLP(bottomRight);
  m_area = {logical1.x, logical1.y, logical2.x, logical2.y};
  m_buffer->SetWindowOrigin({m_area.left, m_area.top});
  m_buffer->SetViewportOrigin({0, 0});
  m_copyBack = true;
  BackEnd().FillRect(m_area, targetState.bkColor);
}

void OoMemoryDC::CopyToTarget() {
  if (!m_copyBack || m_target == nullptr || m_buffer == nullptr) return;
  // Cleared first, so the destructor does not copy again.
  m_copyBack = false;
  m_target->CopyFrom(*m_buffer, m_area, {m_area.left, m_area.top});
}

OoMemoryDC::~OoMemoryDC() {
  if (!m_printing) CopyToTarget();
  // The back end finishes before the buffer it draws on is released.
  if (HasBackEnd()) BackEnd().Finish();
  m_buffer.reset();
}
