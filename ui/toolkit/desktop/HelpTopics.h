#pragma once
// Help topics: the map from the help ids windows answer to the topics of
// the help book, popup topics, the pending topic of the next F1 request,
// and the report of a help failure.
//
// The book is an HTML help book ("Master.hhp" with its contents file, whose
// "ID" entries are the topics' context numbers; an .hhp, .zip or .htb book),
// found at the shell's help path, else at "help/Master.hhp" in the resource
// folder. Full topics and the contents show in the program's help window
// (contents, index and full-text search beside the page); popup topics come
// from the popup book beside an .hhp book (kPopupBookName: the help window
// does not list it), else from the main book, and show in a small transient
// window. A link to a web page opens in the desktop's browser.
#include <string>

struct OoHelpTopicRow {
  int windowHelpId;
  int topic;
  int popupTopic;
};

// The map: 216 rows, then the end row {-1, 0, 0}. Row 0 is the default.
const OoHelpTopicRow* GetHelpMap();
inline constexpr int kHelpMapRows = 216;

// The topic of the first row with that help id; the default row's (2019)
// when the end row comes first or after 10,000 rows.
int GetHelpTopic(int windowHelpId);
// The same for the popup topic (default 70000).
int GetPopupHelpTopic(int windowHelpId);
// The full topic a window's help id leads to: its row's topic; for an id
// without a row, the book's topic of that same number when the book's
// contents has one; else the default row's. The map is full, so the windows
// whose ids came after it find their topics this way.
int GetWindowHelpTopic(int windowHelpId);
// The popup topic a window's help id leads to (Screen Tips): its row's
// popup; for an id without a row that the book's contents has, that full
// topic, which a popup shows as its first paragraph with a link to the whole
// page; else the default row's.
int GetWindowPopupTopic(int windowHelpId);
// Whether the contents of the book at the help path has a topic of that
// number (the book's numbers are read once per path).
bool HelpBookHasTopic(int topic);

// Shows the topic / the book's contents in the help window; on failure
// ReportHelpFailure (topic) and false.
bool ShowHelpTopic(int topic);
bool ShowHelpContents();
// Opens the topic in the popup window over the main frame; on failure
// ReportHelpFailure (topic).
void ShowPopupHelp(int topic);
// Asks the viewer for its last error and shows it as a warning box: with a
// description, "Error in help file.\n\n", "Help topic: N\n\n" (for a topic
// other than 0) and the description; when the viewer answers nothing, the
// box "Error in help file.\n\nMissing help ID.\n\n" and the topic line only
// while the test preference ShowMissingHelpIDs is on.
void ReportHelpFailure(int topic);

// The popup book's file name, in the main book's folder.
inline constexpr const char* kPopupBookName = "Popups.hhp";

// What a link in a help page leads to: a page of the book (no scheme, or
// "file:"), a web page (http and https) for the desktop's browser, or
// nothing (any other scheme: mail, scripts, programs).
enum class EHelpLink { kBookPage, kWebPage, kRefused };
EHelpLink HelpLinkKind(const std::string& address);

// Any negative topic is stored as -1 (none).
void SetPendingHelpTopic(int topic);
int GetPendingHelpTopic();

// What shows the help. The default one reads the HTML help book; a book it
// cannot open (a .chm file among them), or a page the book lists but its
// folder lacks, is its last error in plain words. Tests put in their own.
class OoHelpViewer {
 public:
  virtual ~OoHelpViewer() = default;
  virtual bool DisplayTopic(int topic) = 0;
  virtual bool DisplayContents() = 0;
  virtual bool DisplayPopup(int topic) = 0;
  // The viewer's last error: false when it answers nothing at all, else
  // true with its code (0: none) and description.
  virtual bool GetLastError(int& code, std::string& description) = 0;
};
OoHelpViewer& GetHelpViewer();
// Installs a viewer (not owned; null: the default one); answers the previous.
OoHelpViewer* SetHelpViewer(OoHelpViewer* viewer);

// Forgets the HTML viewer's book; the toolkit's
// shutdown calls it before the toolkit stops.
void CloseHelpViewer();

// The help book's path: the shell's help path, else the resource folder's.
std::string HelpBookPath();
