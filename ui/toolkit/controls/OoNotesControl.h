#pragma once
// OoNotesControl: read-only formatted notes (the release notes of a program
// update): runs of text, each plain or bold, in a point size, some of them
// links. The text of every run is shown as written, never read as markup. A
// click on a link hands the link's address to the control's link handler.
#include "ui/toolkit/windows/OoWnd.h"

#include <functional>
#include <string>
#include <vector>

// One piece of the notes; a "\n" in its text ends a paragraph.
struct OoNotesRun {
  std::string text;
  bool bold = false;
  int points = 0;    // 0: the control's own size
  std::string link;  // the address a click opens; empty: plain text

  bool operator==(const OoNotesRun&) const = default;
};

class OoNotesControl : public OoWnd {
 public:
  using LinkHandler = std::function<void(const std::string& address)>;

  OoNotesControl(wxWindow* parent, int controlId);

  // Replaces the shown notes.
  void SetRuns(std::vector<OoNotesRun> runs);
  const std::vector<OoNotesRun>& GetRuns() const { return m_runs; }
  void SetLinkHandler(LinkHandler handler) { m_onLink = std::move(handler); }
  // The point size of plain runs (the control font's).
  int GetBasePoints() const { return m_basePoints; }
  // The notes as the control's page shows them.
  std::string PageText() const;
  // For the peer: the link of that number was clicked.
  void LinkClicked(std::size_t link);

 protected:
  wxWindow* MakePeer(wxWindow* parent) override;

 private:
  void ShowRuns();

  std::vector<OoNotesRun> m_runs;
  std::vector<std::string> m_links;
  LinkHandler m_onLink;
  int m_basePoints = 9;
};
