#pragma once
// OoFootnoteList: the numbered notes of a report. A report defines every note
// it may need once, under a small integer key, when it is made; while it
// writes, it asks for the mark of a key wherever a cell needs the note, and at
// the end it prints one line per note that was referred to, in mark order.
// Marks are numbered 1, 2, ... in the order of first reference during each
// write (SetOutputMode starts a write), so writing a report twice numbers its
// notes the same way.
#include "foundation/text/UnitsText.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// Hands out the marks of the notes of a list.
class OoFootnoteSymbolGenerator {
 public:
  virtual ~OoFootnoteSymbolGenerator() = default;
  // Gives the note its mark.
  virtual void AssignMark(OoFootnote& note) = 0;
  // Starts the marks again from the first.
  virtual void Reset() = 0;
};

// Marks 1, 2, 3 ...: the decimal text of a counter that starts at 1.
class NumberedFootnotes : public OoFootnoteSymbolGenerator {
 public:
  void AssignMark(OoFootnote& note) override;
  void Reset() override { m_counter = 1; }

 private:
  int m_counter = 1;
};

// The order in which collected notes are printed.
class FootnoteSorter {
 public:
  virtual ~FootnoteSorter() = default;
  // Whether a goes before b.
  virtual bool operator()(const OoFootnote& a, const OoFootnote& b) const = 0;
};

// Marks compared as decimal integers, smaller first; a note without a mark
// goes after every note with one.
class NumericAscending : public FootnoteSorter {
 public:
  bool operator()(const OoFootnote& a, const OoFootnote& b) const override;
};

class OoFootnoteList {
 public:
  OoFootnoteList();
  OoFootnoteList(const OoFootnoteList& other);
  OoFootnoteList& operator=(const OoFootnoteList& other);
  OoFootnoteList(OoFootnoteList&&) noexcept = default;
  OoFootnoteList& operator=(OoFootnoteList&&) noexcept = default;
  ~OoFootnoteList();

  // Defines the note of a key; the first definition of a key wins. The note
  // starts unused, with the mark text given (callers pass an empty one) and
  // the rich flag clear.
  void AddNote(int key, const std::string& text, bool enabled, const std::string& markText, int colour, int dataItemId);
  // The mark of the key's note, numbering the note on its first reference in
  // a write; empty when the note is disabled. A key never added gives an
  // empty mark and numbers nothing.
  OoUnitsText GetMark(int key);
  // A key never added is ignored.
  void SetNoteEnabled(int key, bool enabled);
  // Starts a write: every note becomes unused and takes the enabled and rich
  // flags; the marks start again from 1. Reports pass enabled = the stream is
  // not the XML stream and rich = the stream shows rich text.
  void SetOutputMode(bool enabled, bool rich);
  // Appends the lines of the notes that are enabled and used, in mark order,
  // and clears the used flag of each. Answers how many notes were used,
  // enabled or not.
  int CollectNotes(std::vector<OoFootnoteLine>& lines);

  // Forgets every note; the marks start again from 1.
  void Clear();

  std::size_t GetNoteCount() const { return m_notes.size(); }

 private:
  OoFootnote* Find(int key);

  std::map<int, std::size_t> m_keys;
  std::vector<std::unique_ptr<OoFootnote>> m_notes;
  std::unique_ptr<OoFootnoteSymbolGenerator> m_generator;
};
