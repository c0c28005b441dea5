#pragma once
// The pure geometry and labels of the design catalogue pane: the four
// folder tabs (their outlines and label boxes), the place of the list, the
// family each tab stands for, and the hit test of a tab. Everything follows
// from the pane's client rectangle and the size of the widest label.
#include "foundation/values/OoPoint.h"
#include "foundation/values/OoRect.h"
#include "foundation/values/OoSize.h"

#include <array>
#include <string>

inline constexpr int kCatalogTabCount = 4;
// The tab holding the current family, drawn in front.
inline constexpr int kCatalogFrontTab = 3;
// A tab outline: 11 vertices, the first and the last alike.
using CatalogTabOutline = std::array<OoPoint, 11>;

// The tab size: the label ("Response Surface" in the control font) and 14
// pixels each way.
OoSize CatalogTabSize(const OoSize& label);
// The outline of tab 0 to 3. X = R - 40 + 10 a is the tab's right edge; its
// ear, one tab wide and high with 7-pixel chamfered corners, sits a tab
// heights down; the body reaches from the left edge to X and from below the
// ear to (3 - a) tab heights above the bottom.
CatalogTabOutline CatalogTabPolygon(const OoRect& client, const OoSize& label, int tab);
// The label box of a tab: the ear below its chamfers, less one pixel on
// every side.
OoRect CatalogLabelBox(const OoRect& client, const OoSize& label, int tab);
// The list's place: the client less 7 left, 3 tab heights and 55 at the
// top, 25 right and 15 at the bottom.
OoRect CatalogListRect(const OoRect& client, const OoSize& label);

// The study types of tabs 0 to 3 for the current one (the current family
// on tab 3, the others behind it in the cycle mixture, response surface,
// factorial, combined); 4 on every tab for a type outside 2 to 5.
std::array<int, kCatalogTabCount> CatalogTabStudies(int currentStudy);
// "Mixture", "Response Surface", "Factorial", "Combined"; "Unknown" else.
std::string CatalogStudyLabel(int studyType);

// Whether the point lies inside the polygon by the even-odd rule.
bool PolygonContains(const CatalogTabOutline& outline, const OoPoint& point);
// The frontmost tab (3 down to 0) under the point; -1 for none.
int CatalogTabAt(const OoRect& client, const OoSize& label, const OoPoint& point);
