#pragma once
// OoSmartView: the child dialog of a smart object's template. Its control
// links bind the object's fields (target: the view's own controls,
// validator: the object); every control change goes through them (read,
// check, rewrite) before it reaches the view's listener. OK and Cancel go to
// the frame the view sits in; the view itself never ends. With a secondary
// window (a property sheet) the window takes the place of the placeholder
// static 5331, the view grows by the difference and the controls inside the
// group box 5357 below its top move with it.
#include "ui/toolkit/controls/OoControlLinks.h"
#include "ui/toolkit/dialogs/OoDialog.h"

class OoFrameDialog;
class OoGridView;
class OoSmartObject;
class OoSmartWindow;
class OoTabHelper;
class wxWindow;

class OoSmartView : public OoDialog {
 public:
  OoSmartView(OoSmartObject& object, wxWindow* parent);
  OoSmartView(OoSmartObject& object, wxWindow* parent, int dialogId);
  // A view of an entry window: the window is the parent and the validator
  // and defines the links itself.
  OoSmartView(OoSmartWindow& entry, int dialogId);

  // Reason 1: every control read and checked; any other reason true.
  bool Validate(int reason) override;
  void AttachControls() override;
  bool OnInitDialog() override;
  void OnOKCommand() override;
  void OnCancelCommand() override;
  void Notify(const OoPropertyKey& key) override;

  // Writes the fields of one control id (-1: all) into the controls.
  void UpdateControl(int controlId);
  // The tab helper's backward / forward window becomes the other view's tab
  // helper; false when either has none. The grid placements answer false and
  // change nothing without the tab helper, the grid or the control.
  bool LinkTabBackToView(OoSmartView& other);
  bool LinkTabForwardToView(OoSmartView& other);
  // Tab runs from the view's tab helper into the grid, and Shift+Tab from
  // the grid's first cell back to the helper (which also sends an arriving
  // focus to the first cell).
  bool PlaceGridAfter(OoGridView* grid);
  // As PlaceGridAfter; Tab from the grid's last cell goes to the control.
  bool PlaceGridAfterThen(int controlId, OoGridView* grid);
  // Tab from the grid's last cell goes to the view's tab helper, which
  // trails the grid (an arriving focus from it goes to the last cell).
  bool PlaceGridBefore(OoGridView* grid);

  void SetFrame(OoFrameDialog* frame) { m_frame = frame; }
  OoControlLinks& GetLinks() { return links; }
  // The extra size the view grew by around its secondary window.
  OoSize GetSecondaryGrowth() const { return m_growth; }

 protected:
  OoControlLinks links;
  wxWindow* secondary = nullptr;

 private:
  bool PlaceSecondary();
  OoTabHelper* GetTabHelper() const;

  OoFrameDialog* m_frame = nullptr;
  // The object whose page this is (null for a window's entry).
  OoSmartObject* m_object = nullptr;
  OoSize m_growth{0, 0};
};

inline constexpr int kSecondaryPlaceholder = 5331;
inline constexpr int kSecondaryGroupBox = 5357;
inline constexpr int kViewTabHelper = 1190;
