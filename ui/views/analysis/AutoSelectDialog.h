#pragma once
// The automatic model selection dialog, reached through a replaceable entry:
// the selection's own window installs it; without one ShowAutoSelectDialog
// does nothing (the model editor refreshes its lists all the same). Tests
// install a counting entry.
#include <functional>
#include <memory>

class OoAnalysisData;
class OoModelEditData;
class wxWindow;

// Runs the selection for the edit data over the analysis (null for the
// design's own models), as a child of parent.
using AutoSelectDialog =
    std::function<void(wxWindow* parent, OoModelEditData& data, const std::shared_ptr<OoAnalysisData>& analysis)>;

// Installs the dialog (an empty one removes it) and returns the previous one.
AutoSelectDialog SetAutoSelectDialog(AutoSelectDialog dialog);

// Runs the installed dialog; nothing without one.
void ShowAutoSelectDialog(wxWindow* parent, OoModelEditData& data, const std::shared_ptr<OoAnalysisData>& analysis);
