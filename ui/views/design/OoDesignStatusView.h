#pragma once
// OoDesignStatusView: the view of the design-status node (view kind 23): the
// design summary report in a read-only grid. The report is made with the
// view over the document's design and shared with every pop-out copy; each
// new window first has the report rebuild its model texts, so that they
// follow the design. Window thread only.
#include "reports/design/OoDesignStatusReport.h"
#include "ui/toolkit/windows/OoView.h"

#include <memory>
#include <string>

class OoDocument;
class OoReportTable;

inline constexpr int kDesignStatusViewKind = 23;
inline constexpr int kDesignStatusGridId = 101;
inline constexpr int kDesignStatusHelpId = 12301;

class OoDesignStatusView : public OoView {
 public:
  explicit OoDesignStatusView(std::shared_ptr<OoDesignStatusReport> report);
  ~OoDesignStatusView() override;

  OoPrintableWindow* CreateWindow() override;
  // A new view over the same report.
  OoView* Clone() override;
  // Docked in the main frame only: "Pop-Out &View", a separator, "&Toolbar"
  // and "&Status Bar".
  void AddViewMenuItems(OoMenu& menu) override;
  // The text of the pop-out command; "Missing help message" for any other.
  std::string GetHelpMessage(int id) override;

  const std::shared_ptr<OoDesignStatusReport>& GetReport() const { return m_report; }
  // The table the grid shows, over the report; made with the first window.
  const std::shared_ptr<OoReportTable>& GetReportTable() const { return m_table; }

 private:
  std::shared_ptr<OoDesignStatusReport> m_report;
  std::shared_ptr<OoReportTable> m_table;
};

// The view factory's entry for view kind 23: a new view with a new report
// over the document's design.
OoView* NewDesignStatusView(OoDocument& document);
