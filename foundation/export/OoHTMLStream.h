#pragma once
// OoHTMLStream: the export protocol as an HTML document of tables, one HTML
// table per table of the report, each cell's colours, alignment and font
// styles as an inline style and the underline, superscript and subscript
// codes of marked-up texts as tags. Title lines become paragraphs.
//
// It writes ".html" export files, and the "HTML Format" clipboard data, which
// starts with a description of the byte offsets of the HTML and of the
// fragment. The clipboard copy writes in two passes: the first to a measuring
// device, whose GetBytesWritten becomes SetEndHtml of the second.
//
// The stream writes UTF-8 to a device stream it does not own, opened for text
// writing (line feeds become CR LF).
#include "foundation/export/OoExportStream.h"

#include <cstdint>
#include <string>
#include <utility>

class OoStream;

class OoHTMLStream : public OoExportStream {
 public:
  OoHTMLStream(OoStream* device, bool omitLineTexts, bool noClipboardDescription);
  ~OoHTMLStream() override;

  bool SupportsRichText() const override { return true; }

  // The byte length of the whole clipboard data, known from a first pass.
  void SetEndHtml(std::int64_t endOffset) { m_endOffset = endOffset; }
  // The bytes written to the device so far.
  std::int64_t GetBytesWritten() const;

  void BeginDocument(const OoRect& range) override;
  void SetColumnCount(int columns) override;
  void OnBeginRow() override;
  void SetLineText(bool shown, const std::string& text, int id, int index) override;
  // A shown line text as a paragraph; else pads the open row with empty
  // cells to the column count and closes it.
  void OnEndRow() override;
  void WriteEmptyCell(bool covered) override;
  void WriteText(const std::string& text, int id, int index) override;
  void WriteSpannedCell(const std::string& text, int span, int id, int index) override;
  void WriteSpanningText(const std::string& text, int span, int id, int index) override;
  void WriteMarkupText(const std::string& text, int id, int index) override;
  void WriteRaw(const std::string& text) override;
  void EndTable() override;
  void EndDocument() override;
  void NextRow() override {}

  // The inline style of the current cell format: " style = \"...\"".
  std::string CellStyle() const;

 private:
  void Put(const std::string& text);
  void OpenTableAndRow();

  OoStream* m_device;
  std::int64_t m_endOffset = -1;
  bool m_omitLineTexts;
  bool m_noClipboardDescription;
  bool m_tablePending = false;
  bool m_tableOpen = false;
  bool m_rowStartPending = false;
  bool m_rowOpen = false;
  std::int64_t m_cells = 0;
  std::int64_t m_columnCount = 1;
};

// The document start of the HTML, up to the fragment's start marker.
extern const char* const kHtmlDocumentStart;
// The document end, from the fragment's end marker (32 bytes).
extern const char* const kHtmlDocumentEnd;

// The clipboard description for data of endOffset bytes and the document
// start; the description is empty when it is not wanted. Offsets count each
// line end as the two bytes CR LF that a text-mode device writes.
std::pair<std::string, std::string> BuildHtmlFragmentHeader(std::int64_t endOffset, bool withDescription);
