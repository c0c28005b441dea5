#pragma once
// The pure pieces of the main view's file exchange and printing: the caption
// that names what the right pane shows, the default name of an export, the
// rectangle a printed page is drawn in, and the footer line of a page.
#include "foundation/values/OoRect.h"
#include "foundation/values/OoSize.h"

#include <string>

struct OoNode;

// The caption of a node: a tab page "TITLE of PARENT" (the parent's first
// "(Analyzed)" taken out), the design "MODE of TITLE" (mode names of
// GetDesignViewName), the optimization nodes (kinds 13 to 21)
// "Optimization TITLE", any other node its title.
std::string MakeNodeCaption(const OoNode& node, int viewMode);

// The document title up to its last "." (whole without one), "_", then the
// caption without / \ : * ? " < > | and trimmed of blanks.
std::string MakeDefaultExportName(const std::string& caption, const std::string& documentTitle);

// The page set-up a printed page is laid out by: paper size, the user's
// margins and the printer's minimum margins (left, top, right, bottom), all
// in the set-up dialog's units. A paper width of 0: no page set-up made.
struct OoPageGeometry {
  OoSize paper;
  OoRect margins;
  OoRect minimumMargins;
};

// The rectangle drawn into on a printable area of width by height device
// units: all of it, unless a page set-up was made and a user margin exceeds
// the printer's minimum on its side; then each side moves in by the share of
// the paper (less the minimum margins) that the margin beyond the minimum
// takes, truncated.
OoRect ComputeDrawRect(const OoSize& device, const OoPageGeometry& page);
// The band under the page rectangle that holds the footer: a 45th of the
// draw rectangle's height.
int FooterBandHeight(const OoRect& drawRect);

// The footer of a printed page. With a page range chosen: "page P of T  for
// CAPTION of TITLE  TIME", T the printout's last page (offset + count);
// otherwise for one page "page P for CAPTION of TITLE   TIME" (three
// blanks), else "page P of L  for CAPTION of TITLE  TIME" with the last page
// L. The total is a 16-bit number, as the print loop keeps it.
std::string FormatPageFooter(bool rangeChosen, int page, int lastPage, int printoutLast, const std::string& caption,
                             const std::string& title, const std::string& dateTime);
// The local time and date of a footer: "%I:%M %p", two blanks, "%b %d, %Y".
std::string FormatFooterDateTime();
