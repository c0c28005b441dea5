#pragma once
// The guiState section of the XML design document: the run sheet's column
// settings of the document (which fixed columns are shown, every column's
// width) and the saved graph settings. It stands at the root level right
// after responseInfo; the frame enters that element before these run, so the
// section is found and added among its following siblings.
class OoDesign;
class OoXmlMarkup;
struct OoDesignColumnSettings;

// Finds guiState after the current element and reads it into the document's
// column settings, the design's graph-settings store and the document's
// pending graph-settings text. False (nothing changed) without guiState.
bool ReadXmlGuiState(OoDesign& design, OoXmlMarkup& doc);
// With guiState entered: designLayout, when found, into the settings.
void ReadXmlDesignLayout(OoXmlMarkup& doc, OoDesignColumnSettings& settings);
// With designLayout entered: the settings emptied, then filled from
// visibleColumns when there is one. Column keywords compare with exact case;
// factor and response widths go by position, as 16-bit values; the first
// width of a fixed kind stays.
void ReadXmlVisibleColumns(OoXmlMarkup& doc, OoDesignColumnSettings& settings);

// Adds guiState after the current element with the document's column
// settings and graph settings.
void WriteXmlGuiState(OoDesign& design, OoXmlMarkup& doc);
// With guiState entered.
void WriteXmlDesignLayout(OoXmlMarkup& doc, const OoDesignColumnSettings& settings);
// With designLayout entered: the shown fixed kinds in ascending order (-1
// for one without a stored width), then the factor and response widths.
void WriteXmlVisibleColumns(OoXmlMarkup& doc, const OoDesignColumnSettings& settings);
// With guiState entered: one graphSettings element holding the document's
// collected graph-settings markup, then the design store's elements; none
// when both are empty.
void WriteXmlGraphSettings(OoDesign& design, OoXmlMarkup& doc);
