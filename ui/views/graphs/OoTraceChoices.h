#pragma once
// OoTraceChoices: the "Trace Graph" tool of a mixture's model graphs: the
// trace direction (105 Cox, 106 Piepel, 107 Orthogonal, the last only when
// the math preference ShowOrtho is on) and whether the curves show their end
// points (110, kept in the graph preference ShowTraceEndPts). Its page is an
// OoTraceChoicesDlg of one of four templates, chosen anew each time a page is
// made: with ShowOrtho 5385 (directions and end points) or 5268 (directions
// only), without it 5402 or 5401; the end-point options are left out when
// the graph data hides them.
#include "ui/toolkit/dialogs/OoSmartObject.h"
#include "ui/views/graphs/OoSmartToolPage.h"

#include <memory>

class OoModelGraphData;

inline constexpr int kTraceCox = 105;
inline constexpr int kTracePiepel = 106;
inline constexpr int kTraceOrthogonal = 107;
inline constexpr int kTraceShowEndPoints = 110;

class OoTraceChoices : public OoSmartObject {
 public:
  explicit OoTraceChoices(std::shared_ptr<OoModelGraphData> data);

  bool Validate(OoControlLinks& links, int what) override;
  void DefineLinks(OoControlLinks& links) override;

  // The page of the tool window (owned by its palette) over the parent.
  OoSmartToolPage* CreateDialog(wxWindow* parent);
  // The page template for the current ShowOrtho and the data's options.
  int ChooseTraceTemplate() const;
  // The trace reference point becomes the factor settings' default point.
  void ResetTraceReference();

  std::shared_ptr<OoModelGraphData> graphData;
  int showOrtho = 0;
  int showEndPoints = 1;
};

// The tool page: a change keeps the control that had the focus focused.
class OoTraceChoicesDlg : public OoSmartToolPage {
 public:
  OoTraceChoicesDlg(OoTraceChoices& choices, wxWindow* parent, int dialogId);
};
