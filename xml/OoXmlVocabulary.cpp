#include "xml/OoXmlVocabulary.h"

#include <algorithm>
#include <iterator>
#include <mutex>
#include <utility>

// ================================================================ element definitions

void OoXmlElementDef::AddAttribute(int id, const std::string& allowed, const std::string& defaultText, int type,
                                   int presence) {
  attributes.push_back(OoXmlAttributeDef{id, allowed, defaultText, type, presence});
}

void OoXmlElementDef::AddChild(int id, int multiplicity) { children.push_back(OoXmlChildDef{id, multiplicity, {}}); }

void OoXmlElementDef::OmitChild(int id, int documentType) {
  for (OoXmlChildDef& child : children) {
    if (child.id == id) {
      child.omittedIn.push_back(documentType);
      return;
    }
  }
}

namespace {
const char* const kMultiplicityMarks[] = {"", "?", "+", "*", " (", ")", " |"};

const char* MultiplicityMark(int code) { return code >= 0 && code <= 6 ? kMultiplicityMarks[code] : ""; }

constexpr int kPlaceholderId = 1;
constexpr int kGroupOpen = 4, kGroupClose = 5, kGroupBar = 6;
}  // namespace

std::string OoXmlElementDef::WriteContentModel() const {
  std::string model;
  for (std::size_t i = 0; i < children.size(); ++i) {
    const OoXmlChildDef& link = children[i];
    if (link.id != kPlaceholderId) model += GetXmlName(link.id);
    model += MultiplicityMark(link.multiplicity);
    if (i + 1 == children.size()) continue;
    // A group's opening blank, a bar or a closing parenthesis stands where the
    // comma would.
    const OoXmlChildDef& next = children[i + 1];
    const bool noComma = next.multiplicity == kGroupClose || next.multiplicity == kGroupBar ||
                         link.multiplicity == kGroupOpen || link.multiplicity == kGroupClose ||
                         link.multiplicity == kGroupBar || next.id == kPlaceholderId;
    if (!noComma) model += ", ";
  }
  return model;
}

std::string OoXmlElementDef::WriteAttributeList() const {
  static const char* const kTypeWords[] = {" PCDATA", " CDATA"};
  static const char* const kPresenceWords[] = {" #IMPLIED", " #REQUIRED", " #FIXED"};
  std::string lines;
  for (const OoXmlAttributeDef& attribute : attributes) {
    lines += "\t" + GetXmlName(attribute.id);
    if (!attribute.allowedValues.empty()) {
      lines += " (" + attribute.allowedValues + ") ";
    } else if (attribute.type == 0 || attribute.type == 1) {
      lines += kTypeWords[attribute.type];
    }
    if (!attribute.defaultValue.empty()) {
      lines += " \"" + attribute.defaultValue + "\"";
    } else if (attribute.presence >= 0 && attribute.presence <= 2) {
      lines += kPresenceWords[attribute.presence];
    }
    lines += "\n";
  }
  return lines;
}

std::string OoXmlElementDef::WriteDtd(int id) const {
  if (id == kPlaceholderId) return std::string();
  std::string content = WriteContentModel();
  if (children.empty()) content = contentKind == 1 ? "CDATA" : "#PCDATA";
  std::string text = "<!ELEMENT " + name + " (" + content + ")> \n";
  if (!attributes.empty()) text += "<!ATTLIST " + name + "\n" + WriteAttributeList() + "> \n";
  return text;
}

// ================================================================ store

OoXmlVocabulary::OoXmlVocabulary(EVocabularyBuild build, std::span<const OoPreferenceGroup> preferenceGroups)
    : m_preferenceGroups(preferenceGroups), m_holdsStructure(build == EVocabularyBuild::kWhole) {
  RunFillers();
  IndexEntries();
}

void OoXmlVocabulary::IndexEntries() {
  // Sized once from the largest direct id: the map is in id order.
  const auto beyond = m_elements.lower_bound(kDirectIds);
  const int last = beyond == m_elements.begin() ? -1 : std::prev(beyond)->first;
  const std::size_t slots = last < 0 ? 0 : static_cast<std::size_t>(last) + 1;
  m_entryById.assign(slots, nullptr);
  for (auto& [id, element] : m_elements) NoteEntry(id, element);
}

void OoXmlVocabulary::NoteEntry(int id, const OoXmlElementDef& element) {
  if (id < 0 || id >= kDirectIds) return;
  const auto slot = static_cast<std::size_t>(id);
  if (slot >= m_entryById.size()) m_entryById.resize(slot + 1, nullptr);
  m_entryById[slot] = &element;
}

void OoXmlVocabulary::RunFillers() {
  m_filling = true;
  DefineDataItems();
  DefineLayoutElements();
  DefineReportElements();
  DefinePredictionElements();
  DefineDocumentElements(m_preferenceGroups);
  DefineLateNames();
  m_filling = false;
}

void OoXmlVocabulary::CompleteStructure() {
  if (m_holdsStructure || m_filling) return;
  // The same fillers in the same order insert the same ids under the same
  // names, so only the lists are new.
  // Each whole entry goes into the place of the entry of its id, so that
  // the names already handed out stay where they are.
  OoXmlVocabulary whole(EVocabularyBuild::kWhole, m_preferenceGroups);
  for (auto& [id, element] : whole.m_elements) m_elements[id] = std::move(element);
  IndexEntries();
  m_holdsStructure = true;
}

void OoXmlVocabulary::DefineLateNames() {
  // Attribute names the fillers use without defining them, and names known
  // only so that lookups in both directions find them.
  static const std::pair<int, const char*> kNames[] = {
      {0, "assert"},
      {28, "evalFactors"},
      {67, "anovaSlack"},
      {68, "anovaBadLeverage"},
      {90, "oneFac"},
      {201, "majorMinorComponents"},
      {255, "responseModelActual"},
      {336, "noOfVerticesDesired"},
      {341, "penalty"},
      {355, "VQXXMLCmdArgList"},
      {392, "noOfCatFactors"},
      {410, "changes"},
      {493, "alertOnSuccess"},
      {509, "confirmationReport"},
      {510, "confirmationHeader"},
      {511, "confInfo"},
      {512, "noOfGroups"},
      {513, "noOfSubgroups"},
      {514, "noOfCenterGroups"},
  };
  for (const auto& [id, name] : kNames) InsertElement(id, OoXmlElementDef(name, 0, 0, 0));
}

std::pair<OoXmlElementDef*, bool> OoXmlVocabulary::InsertElement(int id, OoXmlElementDef element) {
  CompleteStructure();
  m_idsByNameCurrent = false;
  auto [at, inserted] = m_elements.try_emplace(id, std::move(element));
  // The fillers' entries are indexed all at once when they are done.
  if (inserted && !m_filling) NoteEntry(id, at->second);
  return {&at->second, inserted};
}

OoXmlElementDef& OoXmlVocabulary::GetElement(int id) {
  CompleteStructure();
  m_idsByNameCurrent = false;
  OoXmlElementDef& element = m_elements[id];
  NoteEntry(id, element);
  return element;
}

const std::string& OoXmlVocabulary::GetName(int id) const {
  // Readers on several threads only read: a known id is answered from the
  // index, one it does not hold from the map, and an absent id with the one
  // empty name, adding nothing.
  static const std::string kNoName;
  const auto slot = static_cast<std::size_t>(id);
  if (id >= 0 && slot < m_entryById.size() && m_entryById[slot] != nullptr) return m_entryById[slot]->name;
  const auto found = m_elements.find(id);
  return found != m_elements.end() ? found->second.name : kNoName;
}

namespace {
// The program's vocabulary is one for every thread: readers on two threads
// must not make its index by name at once.
std::mutex& NameIndexLock() {
  static std::mutex lock;
  return lock;
}
}  // namespace

bool OoXmlVocabulary::UseNameIndex() const {
  // A run that reads a short script looks up a few names: a walk of the
  // entries answers those for less than making the index of them all.
  if (!m_idsByNameCurrent && m_lookupsWithoutIndex < kLookupsBeforeIndex) {
    ++m_lookupsWithoutIndex;
    return false;
  }
  if (!m_idsByNameCurrent) {
    m_idsByName.clear();
    for (const auto& [id, element] : m_elements) m_idsByName[element.name].push_back(id);
    m_idsByNameCurrent = true;
  }
  return true;
}

std::vector<int> OoXmlVocabulary::FindIdsByName(const std::string& name) const {
  const std::lock_guard<std::mutex> hold(NameIndexLock());
  if (!UseNameIndex()) {
    std::vector<int> ids;
    for (const auto& [id, element] : m_elements) {
      if (element.name == name) ids.push_back(id);
    }
    return ids;
  }
  const auto found = m_idsByName.find(name);
  return found != m_idsByName.end() ? found->second : std::vector<int>();
}

bool OoXmlVocabulary::HoldsName(const std::string& name) const {
  const std::lock_guard<std::mutex> hold(NameIndexLock());
  if (!UseNameIndex()) {
    return std::any_of(m_elements.begin(), m_elements.end(),
                       [&name](const auto& entry) { return entry.second.name == name; });
  }
  return m_idsByName.contains(name);
}

const OoXmlDataItem* OoXmlVocabulary::FindDataItem(int id) const {
  const auto found = std::lower_bound(m_dataItems.begin(), m_dataItems.end(), id,
                                      [](const OoXmlDataItem& item, int key) { return item.id < key; });
  return found != m_dataItems.end() && found->id == id ? &*found : nullptr;
}

std::string OoXmlVocabulary::GetDataItemKey(int id) const {
  const OoXmlDataItem* item = FindDataItem(id);
  return item ? item->key : "";
}

std::string OoXmlVocabulary::GetDataItemDescription(int id) const {
  const OoXmlDataItem* item = FindDataItem(id);
  return item ? item->description : "";
}

std::string OoXmlVocabulary::GetDataItemTag(int id) const {
  const OoXmlDataItem* item = FindDataItem(id);
  return item ? item->tag : "";
}

std::string OoXmlVocabulary::WriteDtd(int id, int documentType, std::set<int>& written) {
  if (!written.insert(id).second) return std::string();
  // The walk only reads: an id no entry holds is declared as an empty entry
  // would be, and none is added for it.
  CompleteStructure();
  static const OoXmlElementDef kAbsent;
  const auto found = m_elements.find(id);
  const OoXmlElementDef& element = found != m_elements.end() ? found->second : kAbsent;
  std::string text = element.WriteDtd(id);
  for (const OoXmlChildDef& link : element.children) {
    if (std::find(link.omittedIn.begin(), link.omittedIn.end(), documentType) != link.omittedIn.end()) continue;
    text += WriteDtd(link.id, documentType, written);
  }
  return text;
}

OoXmlVocabulary& GetXmlVocabulary() {
  // Built on first use and never taken down: its thousands of entries hold
  // nothing but memory, and a script run should not spend its last
  // milliseconds freeing them.
  static OoXmlVocabulary* const vocabulary = new OoXmlVocabulary(EVocabularyBuild::kNamesFirst);
  return *vocabulary;
}

const std::string& GetXmlName(int id) { return GetXmlVocabulary().GetName(id); }
