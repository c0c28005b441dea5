#pragma once
// WxItemListBox: the peer of an owner-drawn list ("LISTBOX" with the style
// bit LBS_OWNERDRAWFIXED). A list of texts of one selection, drawn by the
// toolkit's virtual list, so that an item's rectangle can be read back (the
// desktop's own list on GTK gives none). It reports its selection changes
// and double clicks as the platform's list does.
#include <wx/ctrlsub.h>
#include <wx/vlbox.h>

#include <vector>

class WxItemListBox : public wxWindowWithItems<wxVListBox, wxItemContainer> {
 public:
  WxItemListBox(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);

  // One selection only: both bases name these.
  void SetSelection(int n) override { wxVListBox::SetSelection(n); }
  int GetSelection() const override { return wxVListBox::GetSelection(); }
  unsigned int GetCount() const override { return static_cast<unsigned int>(m_items.size()); }
  wxString GetString(unsigned int n) const override;
  void SetString(unsigned int n, const wxString& text) override;
  void Clear() override { wxItemContainer::Clear(); }

 protected:
  int DoInsertItems(const wxArrayStringsAdapter& items, unsigned int pos, void** clientData,
                    wxClientDataType type) override;
  void DoSetItemClientData(unsigned int n, void* clientData) override { m_data[n] = clientData; }
  void* DoGetItemClientData(unsigned int n) const override { return m_data[n]; }
  void DoClear() override;
  void DoDeleteOneItem(unsigned int n) override;
  void OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const override;
  wxCoord OnMeasureItem(size_t n) const override;
  void InitEvent(wxCommandEvent& event, int n) override;

 private:
  void UpdateCount();

  std::vector<wxString> m_items;
  std::vector<void*> m_data;
};
