/*
 * Keeps a report's notes in definition order and finds them through a map from key to position. A
 * write runs SetOutputMode, then GetMark wherever a cell refers to a note, then CollectNotes. The
 * used flag of each note links these steps: it decides whether GetMark draws a new number and
 * whether CollectNotes counts the note.
 */
#include "reports/streams/OoFootnoteList.h"

#include <algorithm>
#include <cstdlib>

void NumberedFootnotes::AssignMark(OoFootnote& note) {
  note.SetMarkText(std::to_string(m_counter));
  ++m_counter;
}

namespace {
long MarkNumber(const OoFootnote& note) { return std::strtol(note.GetMark().text.c_str(), nullptr, 10); }
}  // namespace

bool NumericAscending::operator()(const OoFootnote& a, const OoFootnote& b) const {
  // Two unmarked notes compare false both ways, which the sort needs for a consistent order.
  if (a.GetMark().text.empty()) return false;
  if (b.GetMark().text.empty()) return true;
  // Compared as numbers, mark 9 goes before mark 10; as text it would come after.
  return MarkNumber(a) < MarkNumber(b);
}

OoFootnoteList::OoFootnoteList() : m_generator(std::make_unique<NumberedFootnotes>()) {}

// The notes are copied in the same order, so the copied positions stay valid. The copy's numbering
// starts at 1, whatever the source's counter holds.
OoFootnoteList::OoFootnoteList(const OoFootnoteList& other)
    : m_keys(other.m_keys), m_generator(std::make_unique<NumberedFootnotes>()) {
  m_notes.reserve(other.m_notes.size());
  for (const auto& note : other.m_notes) m_notes.push_back(std::make_unique<OoFootnote>(*note));
}

OoFootnoteList& OoFootnoteList::operator=(const OoFootnoteList& other) {
  if (this != &other) {
    // The copy is complete before anything here changes, so a failed copy leaves this list as it
    // was.
    OoFootnoteList copy(other);
    *this = std::move(copy);
  }
  return *this;
}

OoFootnoteList::~OoFootnoteList() = default;

void OoFootnoteList::AddNote(int key, const std::string& text, bool enabled, const std::string& markText, int colour,
                             int dataItemId) {
  if (m_keys.count(key) != 0) return;
  m_keys.emplace(key, m_notes.size());
  m_notes.push_back(std::make_unique<OoFootnote>(text, enabled, markText, colour, dataItemId));
}

OoFootnote* OoFootnoteList::Find(int key) {
  const auto it = m_keys.find(key);
  return it == m_keys.end() ? nullptr : m_notes[it->second].get();
}

OoUnitsText OoFootnoteList::GetMark(int key) {
  OoFootnote* note = Find(key);
  if (note == nullptr) return OoUnitsText();
  // The enabled flag is not asked here: a disabled note uses up a number too.
  if (!note->IsUsed()) m_generator->AssignMark(*note);
  return note->TakeMark();
}

void OoFootnoteList::SetNoteEnabled(int key, bool enabled) {
  if (OoFootnote* note = Find(key)) note->SetEnabled(enabled);
}

void OoFootnoteList::Clear() {
  m_keys.clear();
  m_notes.clear();
  m_generator->Reset();
}

void OoFootnoteList::SetOutputMode(bool enabled, bool rich) {
  for (const auto& note : m_notes) {
    note->SetUsed(false);
    note->SetEnabled(enabled);
    note->SetRich(rich);
  }
  m_generator->Reset();
}

int OoFootnoteList::CollectNotes(std::vector<OoFootnoteLine>& lines) {
  std::vector<OoFootnote*> printed;
  int used = 0;
  for (const auto& note : m_notes) {
    if (!note->IsUsed()) continue;
    ++used;
    if (note->IsEnabled()) printed.push_back(note.get());
  }
  const NumericAscending before;
  std::stable_sort(printed.begin(), printed.end(),
                   [&before](const OoFootnote* a, const OoFootnote* b) { return before(*a, *b); });
  for (OoFootnote* note : printed) {
    lines.push_back(note->GetLine());
    // Only printed notes are cleared; a disabled one stays used until SetOutputMode.
    note->SetUsed(false);
  }
  return used;
}
