#pragma once
// OoStringExportStream: the plain export stream whose output is one text held
// by the stream. Every text cell is appended to it as it comes; all other
// operations keep the base stream's behaviour (numbers, integers and values
// reach the text through the base's WriteText, elements and attributes are
// ignored). Graphics give their information text through it, and the grid
// measures the texts of a column with it.
#include "foundation/export/OoExportStream.h"

#include <string>

class OoStringExportStream : public OoExportStream {
 public:
  bool SupportsRichText() const override { return false; }
  // Appends the text.
  void WriteText(const std::string& text, int id, int index) override;

  const std::string& GetText() const { return m_text; }
  // The text collected so far; the stream starts again with an empty one.
  std::string TakeText();

 private:
  std::string m_text;
};
