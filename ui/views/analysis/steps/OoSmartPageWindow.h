#pragma once
// OoSmartPageWindow: a step window whose whole client area is one smart
// object's page on its template (the transformation page, a road map page).
// The page's dialog is made modeless once the window is attached and deletes
// itself with its window, a child of this one. Activating shows the page's
// values; leaving reads every control into the page, then checks it.
#include "ui/toolkit/windows/OoPrintableWindow.h"

#include <string>

class OoSmartObject;
class OoSmartView;

class OoSmartPageWindow : public OoPrintableWindow {
 public:
  OoSmartPageWindow(wxWindow* parent, const std::string& name, OoSmartObject& page, int templateId);

  void OnAttached() override;
  void Activate() override;
  bool CanDeactivate(bool flag) override;

  // The page's dialog (null before it is made and after it went).
  OoSmartView* GetPageView() const { return m_view; }

 private:
  OoSmartObject& m_page;
  int m_templateId;
  OoSmartView* m_view = nullptr;
};
