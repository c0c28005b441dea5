#pragma once
// The page menu of a matrix grid and the commands it sends: the keys reach
// the target (the page) as {command, 0}.
#include <memory>

class OoMenu;
class OoNotify;

// The grid that shows the correlation of graph columns: the only one whose
// rows and columns the user chooses and removes.
inline constexpr int kGraphColumnMatrixGridId = 2167;
inline constexpr int kCommandSelectMatrixElements = 7005;
inline constexpr int kCommandRemoveMatrixElement = 7006;
inline constexpr int kCommandToggleMatrixColors = 7022;
inline constexpr int kCommandMatrixThreshold = 7023;

// "Select Rows && Columns..." (grid 2167 only), "Highlight Threshold..." and,
// with colours available, "Toggle Values/Colors"; automatic command ids from
// 1000, the items keyed by their commands.
std::shared_ptr<OoMenu> BuildMatrixGridMenu(int gridId, bool colorsAvailable, OoNotify* target);
