#pragma once
// OoAnalysisView: the view of the "Analysis" node (kind 2), a page of
// instructions naming the analysis steps in the order of the step buttons
// of a response's views: the effects wording for designs analysed by
// effects (factorial traits), the fit summary and model wording otherwise.
// The wording is fixed when the view is made; it has no menu items,
// palettes or commands of its own, and a pop-out copy is an empty view.
#include "ui/toolkit/windows/OoView.h"

#include <string>

class OoDocument;

inline constexpr int kAnalysisViewKind = 2;
inline constexpr int kAnalysisViewHelpId = 10201;

class OoAnalysisView : public OoView {
 public:
  explicit OoAnalysisView(OoDocument& document);

  OoPrintableWindow* CreateWindow() override;

  bool IsFactorial() const { return m_factorial; }

  // The page's caption in bold markup, and its text by the wording.
  static std::string Caption();
  static std::string Text(bool factorial);

 private:
  OoDocument& m_document;
  bool m_factorial = false;
};

OoView* NewAnalysisView(OoDocument& document);
