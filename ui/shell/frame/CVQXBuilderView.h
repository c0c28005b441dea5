#pragma once
// CVQXBuilderView: the frame's builder host while a new design is built. A
// thin view in the frame's alternate client: it holds the design-build
// window (made by the maker the window program installs, not owned: the
// window goes with its peer), keeps it the size of the host, hands it the
// edit, preference and print commands, disables the document commands that
// must not run during a build, prints the window's page under a page header,
// and carries the view menu's two display switches ("Show &Design
// Description", "&Horizontal Factor Entry"), kept in the general
// preferences OmitDesignDescription (inverted) and FactorTableAsRows.
#include "foundation/values/OoRect.h"
#include "ui/shell/frame/CMainFrame.h"
#include "ui/toolkit/menus/OoMenu.h"

#include <functional>
#include <memory>
#include <string>

class OoDC;
class OoPrintableWindow;
class OoPrintout;
struct OoPrintDevice;
struct OoPrintInfo;
class wxWindow;

// Makes the design-build window for a request, in request.host, without its
// platform window (the view creates it with the request's id and bounds);
// null when it makes none.
using DesignBuildWindowMaker = std::function<OoPrintableWindow*(const OoDesignBuildRequest& request)>;

// The command ids of the builder view's menu and the commands it decides.
enum EBuilderViewCommand : int {
  kCmdShowDesignDescription = 1000,
  kCmdHorizontalFactorEntry = 1001,
  // Sent to the build window around a change of the factor orientation: the
  // factor grid hides its cell cursor, then rebuilds its layout.
  kCmdFactorGridHideCursor = 375,
  kCmdFactorGridOrientation = 374,
};

inline constexpr const char* kShowDesignDescriptionText = "Show &Design Description";
inline constexpr const char* kHorizontalFactorEntryText = "&Horizontal Factor Entry";
inline constexpr const char* kShowDesignDescriptionHelp = "Toggles design description and title on/off";
inline constexpr const char* kHorizontalFactorEntryHelp = "Enter factors as rows instead of columns";
inline constexpr const char* kMissingHelpMessage = "Missing help message.";

class CVQXBuilderView : public OoBuilderHost {
 public:
  // Reads the display switches from the preferences, then makes and creates
  // the hosted window through the maker (none without one).
  CVQXBuilderView(const OoDesignBuildRequest& request, const DesignBuildWindowMaker& maker);
  ~CVQXBuilderView() override;
  CVQXBuilderView(const CVQXBuilderView&) = delete;
  CVQXBuilderView& operator=(const CVQXBuilderView&) = delete;

  // OoBuilderHost
  OoMenu BuildViewMenu() override;
  std::string GetCommandHelp(int commandId) override;
  void FitAndShow() override;
  bool OnCommand(int commandId) override;
  bool OnUpdateCommand(int commandId, bool& enabled) override;
  bool OnUpdateCommandState(OoCommandUpdate& state) override;
  wxWindow* GetWindow() const override;

  OoPrintableWindow* GetHostedWindow() const { return m_window; }
  // The hosted window takes the host's client area.
  void FitBuilderWindow();

  // ------------------------------------------------------------ printing
  // The hosted window's printout for one job (the caller owns it); null after
  // the box "Cannot print from this view!". Without a hosted window
  // std::runtime_error "Unknown error printing view.".
  std::unique_ptr<OoPrintout> OnPreparePrinting(OoPrintInfo& info);
  // The printer mapping and the draw rectangle, a 45th of it for the header
  // band; the printout counted on the rest. Answers the last page.
  int OnBeginPrinting(OoPrintout& printout, OoDC& dc, const OoPrintDevice& device);
  // One page under its header ("page P for  of TITLE   TIME", or with the
  // page count "page P of N  for  of TITLE  TIME"); no pages print page 1.
  void OnPrint(OoPrintout& printout, OoDC& dc, const OoPrintDevice& device, int page, int lastPage);
  void OnEndPrinting(OoPrintout& printout);
  // Makes this view's steps the drivers' print steps; they go with the view.
  void InstallPrintSteps();
  // Commands 57607 (with the print dialog) and 57608 (straight to the printer).
  void RunPrintCommand(int commandId);
  const OoRect& GetDrawRect() const { return m_drawRect; }
  const OoRect& GetPrintPageRect() const { return m_printPageRect; }
  int GetHeaderHeight() const { return m_headerHeight; }

 private:
  class PrintSteps;
  void ToggleDesignDescription();
  void ToggleFactorOrientation();
  void SendToWindow(int commandId);
  void RelayoutFrame();
  void PreparePrintPage(OoPrintout& printout, OoDC& dc, const OoPrintDevice& device);
  void ReleasePrintSteps();

  wxWindow* m_host = nullptr;
  OoMenu m_menu;
  // Owned by its peer; null once the peer is gone.
  OoPrintableWindow* m_window = nullptr;
  std::shared_ptr<void> m_windowGone;
  std::shared_ptr<void> m_resizing;
  std::shared_ptr<PrintSteps> m_printSteps;
  OoRect m_drawRect;
  OoRect m_printPageRect;
  int m_headerHeight = 0;
};

// Makes the frame's builder host a CVQXBuilderView over the windows the
// maker makes; an empty maker removes it (10104 then shows its box).
void InstallBuilderView(DesignBuildWindowMaker maker);
