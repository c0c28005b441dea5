/*
 * Builds the fixed message page of the Optimization node; the factory function returns null when
 * memory runs out, so its caller has to test the result.
 */
#include "ui/views/optimization/OoOptimizationView.h"

#include "drawing/dc/DCImp.h"

#include <new>

OoOptimizationView::OoOptimizationView(OoDocument& document) : m_document(document) {}

OoPrintableWindow* OoOptimizationView::CreateWindow() {
  OoMessageWindow* window = CreateMessageWindow(kOptimizationPageText, kOptimizationPageTitle, kAlignCenter);
  window->SetHelpId(kOptimizationHelpId);
  return window;
}

OoView* NewOptimizationView(OoDocument& document) { return new (std::nothrow) OoOptimizationView(document); }
