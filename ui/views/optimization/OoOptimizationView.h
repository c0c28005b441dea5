#pragma once
// OoOptimizationView: the page of the Optimization node (view kind 26), a
// message page above the two optimization methods.
#include "ui/toolkit/windows/OoView.h"

class OoDocument;

inline constexpr int kOptimizationViewKind = 26;
inline constexpr int kOptimizationHelpId = 12601;

class OoOptimizationView : public OoView {
 public:
  explicit OoOptimizationView(OoDocument& document);

  // The message window: the bold title "Optimization Choices" over the two
  // methods.
  OoPrintableWindow* CreateWindow() override;

 private:
  OoDocument& m_document;
};

// The view factory's entry for view kind 26.
OoView* NewOptimizationView(OoDocument& document);

// The page's title (between the rich-text bold markers) and its text.
inline constexpr const char* kOptimizationPageTitle =
    "\x01"
    "B+Optimization Choices\x01"
    "B-";
inline constexpr const char* kOptimizationPageText =
    "\n\n1. Numerical Optimization - set goals for each response then\n"
    "     click on solutions to generate optimal conditions.\n\n"
    "2. Graphical Optimization - set minimum or maximum limits for each response \n"
    "     then create an overlay graph highlighting an area of operability.";
