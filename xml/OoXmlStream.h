#pragma once
// OoXmlStream: the export protocol written as XML named from the program's
// vocabulary. A writer chooses a document, a section and a row element by
// vocabulary id; every row becomes one element whose attributes are the row's
// cells, each named after the tag of the cell's data item. Cells without a
// data-item name write nothing. Cells with id 65534 become the text content
// of the element opened by BeginElement (or of the row element).
//
// The stream writes to a device stream it does not own, opened for text
// writing (line feeds become CR LF). No XML declaration is written.
#include "foundation/export/OoExportStream.h"

#include <string>
#include <vector>

class OoStream;

class OoXmlStream : public OoExportStream {
 public:
  // Data item of a cell written as element content.
  static constexpr int kContentItem = 65534;

  // Significant digits from the math preference OutputPrecision.
  explicit OoXmlStream(OoStream* device);
  ~OoXmlStream() override;

  bool IsXmlStream() const override { return true; }
  bool SupportsRichText() const override { return false; }
  void SetAttributeMode(bool on) override { m_attributeMode = on; }
  void SetIndexedNames(bool on) override { m_indexedNames = on; }
  // An empty text or a missing number writes an empty attribute (true at
  // construction).
  void SetWriteEmptyAttributes(bool on) { m_writeEmptyAttributes = on; }

  void BeginDocument(const OoRect& range) override;
  void BeginSection() override;
  void BeginElement(const std::string& name) override;
  void BeginElementById(int id) override { BeginElement(ElementName(id)); }
  void EndElement() override;
  void EndSection() override;
  void EndDocument() override;
  void OnBeginRow() override;
  void OnEndRow() override;

  void WriteText(const std::string& text, int id, int index) override;
  void WriteNumber(double value, int id, int index, const std::string& text, bool markup) override;
  void WriteFormattedNumber(double value, const OoFormat* format, int id, int index) override;
  void WriteInteger(long value, int id, int index) override;
  std::string GetRowElementName() const override { return ElementName(GetRowElement(), GetRowElementText()); }
  // <name attributes>text</name> on one line; nothing when the data item has no name.
  void WriteItemElement(int id, const std::string& text) override;
  // <name attributes>text</name> on one line; nothing when the name is empty.
  void WriteTextElement(const std::string& name, const std::string& text) override;

  // The element names the ids give ("" for id 0 and unknown ids).
  static std::string ElementName(int id);
  // The text when one is set, else the name of the id.
  static std::string ElementName(int id, const ElementText& text);

 private:
  void Put(const std::string& text);
  // The attributes of the map, " name=\"text\"" each, in key order.
  std::string AttributeText() const;
  // Writes the start tag of the name made valid; false when it is empty.
  bool PutStartTag(const std::string& name);
  void PutEndTag(const std::string& name);
  // Before a written cell: opens the row element when it is not yet written,
  // and answers the cell's prefix (content ">" or attribute " name=").
  // False when the cell writes nothing.
  bool BeginCell(int id, int index, std::string& prefix);

  OoStream* m_device;
  bool m_indexedNames = false;
  bool m_writeEmptyAttributes = true;
  bool m_attributeMode = false;
  bool m_rowHasContent = false;
  bool m_startTagOpen = false;
  bool m_rowTagWritten = false;
  std::vector<std::string> m_elements;
  std::string m_cell;  // the cell being written, its room kept from cell to cell
};
