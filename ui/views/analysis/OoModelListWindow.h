#pragma once
// OoModelListWindow: the term list of the model editor, a grid over the
// editor's term table (status word and term name per candidate term). A
// press on a term's row toggles the term in and out of the chosen model
// (ModelSelector::ToggleMasterTerm); the list then re-derives the edit data's
// order choices and tells its listener with message 1003 when they changed,
// and with message 1013 and the row index that the row changed.
//
// The list keeps a copy of the terms the design family requires (the design
// model of the edit data's traits): it never removes them from the chosen
// model; the editor drops that copy when a choice makes the requirement moot.
//
// A child window of the editor's dialog that deletes itself when its window
// goes. Window thread only.
#include "foundation/tables/LBroadcaster.h"
#include "model/functions/OoUserModel.h"
#include "ui/toolkit/grid/OoExportableGridView.h"

#include <cstdint>
#include <functional>
#include <memory>

class OoModelEditData;
class OoModelTable;

// Messages of the term list to its listener.
inline constexpr std::uint16_t kMsgTermListOrdersChanged = 1003;
// The parameter points at the int row index.
inline constexpr std::uint16_t kMsgTermListRowChanged = 1013;

class OoModelListWindow : public OoExportableGridView, public LBroadcaster {
 public:
  OoModelListWindow(wxWindow* parent, std::shared_ptr<OoModelEditData> data, std::shared_ptr<OoModelTable> table,
                    LListener* listener);
  ~OoModelListWindow() override;

  // Re-derives the edit data's order choices; when they changed the
  // listeners get message 1003. row: the row that changed, or -1. True when
  // they changed.
  bool NotifyOrderChange(int row);
  // Brings the grid's rows and columns to the term table's.
  void SyncRows();
  // Forgets the copy of the required terms: every term may be removed.
  void DropDesignModelTerms();
  const OoUserModel& GetDesignModelTerms() const { return m_designTerms; }
  // Repaints the whole list at once; Invalidate repaints it later.
  void Redraw();
  void Invalidate();
  // Toggles the term of a row as a press on it does: a required term that is
  // chosen stays (a beep); true when the term was toggled.
  bool ToggleRow(int row);

  // Told when the window goes (the dialog forgets its pointer).
  void SetGoneHandler(std::function<void()> handler) { m_gone = std::move(handler); }

  int OnMouse(const OoMouseEvent& event) override;
  void OnDestroy() override;

 private:
  std::shared_ptr<OoModelEditData> m_data;
  std::shared_ptr<OoModelTable> m_terms;
  OoUserModel m_designTerms;
  std::function<void()> m_gone;
};
