#pragma once
// OoXmlVocabulary: the one vocabulary of every XML document the program
// reads or writes. Each element name and attribute name has an integer id;
// each quantity a report cell carries is a data item with a number, a
// symbolic key, a description and an XML tag. The attribute that carries
// data item d has the id d + 10244 (DataItemAttributeId); id 10244 itself is
// never defined and means "no element".
//
// The store is built once, on first use, by its fillers; a lookup of an
// absent element id answers an empty name and adds nothing (GetElement
// adds an empty entry). Lookups only read; the calls that add or hand out
// entries are for one thread at a time. The program's one vocabulary is built names
// first: the fillers run without the attribute and child lists, which
// most runs never read, and the first call that hands out an entry
// (GetElement, InsertElement, WriteDtd) runs them again in whole. What any
// call answers is the same either way.
//
// Each element also describes itself as a DTD declaration: the walk from a
// document's root writes every element it reaches once, depth-first, and a
// child link may be left out of the walk for some document types.
#include "preferences/store/OoPreferenceGroups.h"

#include <cstdint>
#include <map>
#include <memory_resource>
#include <set>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

struct OoXmlAttributeDef {
  std::int32_t id = 0;
  std::string allowedValues;
  std::string defaultValue;
  std::int32_t type = 1;      // 0 PCDATA, 1 CDATA
  std::int32_t presence = 0;  // 0 #IMPLIED, 1 #REQUIRED, 2 #FIXED, 3 none
};

struct OoXmlChildDef {
  std::int32_t id = 0;
  std::int32_t multiplicity = 0;  // 0 once, 1 ?, 2 +, 3 *, 4 (, 5 ), 6 |
  std::vector<std::int32_t> omittedIn;
};

class OoXmlElementDef {
 public:
  OoXmlElementDef() = default;
  OoXmlElementDef(std::string name, int isAttribute, int valueType, int contentKind)
      : name(std::move(name)), isAttribute(isAttribute), valueType(valueType), contentKind(contentKind) {}

  void AddAttribute(int id, const std::string& allowedValues, const std::string& defaultValue, int type, int presence);
  void AddChild(int id, int multiplicity);
  // Marks the first link to the child as left out of that document type.
  void OmitChild(int id, int documentType);

  // "<!ELEMENT name (content)> " and, when there are attributes, the
  // "<!ATTLIST" block; every line ends with "\n". Empty for id 1, the
  // nameless placeholder of group marks.
  std::string WriteDtd(int id) const;
  // The child links in order with their multiplicity marks; "" without links.
  std::string WriteContentModel() const;
  // One tab-indented line per attribute.
  std::string WriteAttributeList() const;

  std::vector<OoXmlAttributeDef> attributes;
  std::vector<OoXmlChildDef> children;
  std::string name;
  std::int32_t isAttribute = 0;
  std::int32_t valueType = 0;    // 0 text, 1 real, 2 integer
  std::int32_t contentKind = 0;  // 1 CDATA, 0 and 2 #PCDATA
};

struct OoXmlDataItem {
  std::int32_t id = 0;
  const char* key = "";
  const char* description = "";
  const char* tag = "";
};

// kWhole fills everything at once; kNamesFirst fills the names and data
// items and leaves the rest for the first call that needs it.
enum class EVocabularyBuild { kWhole, kNamesFirst };

class OoXmlVocabulary {
 public:
  // Runs the fillers; the preference-group elements are named from the
  // groups table by position, which must outlive a names-first vocabulary.
  explicit OoXmlVocabulary(std::span<const OoPreferenceGroup> preferenceGroups = OoPreferenceGroups)
      : OoXmlVocabulary(EVocabularyBuild::kWhole, preferenceGroups) {}
  OoXmlVocabulary(EVocabularyBuild build, std::span<const OoPreferenceGroup> preferenceGroups = OoPreferenceGroups);

  // Inserts unless the id is present; the entry and whether it was inserted.
  std::pair<OoXmlElementDef*, bool> InsertElement(int id, OoXmlElementDef element);
  // The entry, inserting an empty one for an absent id.
  OoXmlElementDef& GetElement(int id);
  // The entry's name; "" for an absent id, which adds no entry. The
  // reference stays good as long as the vocabulary: entries are never
  // removed and keep their place when the structure is completed.
  const std::string& GetName(int id) const;
  // Every id whose name equals the text exactly, ascending. The first
  // kLookupsBeforeIndex calls walk the entries; later ones are answered from
  // an index of the names, made again by the first call after one that adds
  // an entry or hands one out (GetElement, InsertElement); a name changed
  // through a reference kept from before that call is not seen.
  std::vector<int> FindIdsByName(const std::string& name) const;
  // Whether some id has the name: !FindIdsByName(name).empty(), without the
  // list (counted and indexed as FindIdsByName is).
  bool HoldsName(const std::string& name) const;
  static constexpr int kLookupsBeforeIndex = 32;
  // "" for -1 and for ids the data-item map does not hold.
  std::string GetDataItemKey(int id) const;
  std::string GetDataItemDescription(int id) const;
  std::string GetDataItemTag(int id) const;

  std::size_t ElementCount() const { return m_elements.size(); }
  // Whether the entries carry their attribute and child lists yet; the
  // fillers add those only when it does.
  bool HoldsStructure() const { return m_holdsStructure; }
  std::size_t DataItemCount() const { return m_dataItems.size(); }

  // The declarations of the element and of everything below it not yet in
  // written, root first, then each child's subtree in link order; links
  // omitted in the document type are not followed. Adds what it writes to
  // written; an id no entry holds is declared as an empty entry, and none is
  // added for it.
  std::string WriteDtd(int id, int documentType, std::set<int>& written);

  // Fillers, each in its own source file; the constructor runs them in this
  // order, the data items first since element fillers name data-item
  // attributes by their tags.
  void DefineDataItems();
  void DefineLayoutElements();
  void DefineReportElements();
  void DefinePredictionElements();
  void DefineDocumentElements(std::span<const OoPreferenceGroup> preferenceGroups);

 private:
  const OoXmlDataItem* FindDataItem(int id) const;
  // Under the index's lock: false while a search by name walks the entries
  // (that search counted), true with the index made current.
  bool UseNameIndex() const;
  // Names that no filler defines, added after them.
  void DefineLateNames();
  void RunFillers();
  // A names-first vocabulary takes the whole entries from a complete
  // filling, each into the place of its names-only entry; entries added
  // since the names were filled stay.
  void CompleteStructure();
  // The index of the entries by id made again, and one entry added to it.
  void IndexEntries();
  void NoteEntry(int id, const OoXmlElementDef& element);

  // The entries' nodes come from large blocks that the vocabulary frees
  // as a whole: thousands of entries are made at once and never removed.
  std::pmr::monotonic_buffer_resource m_nodeMemory{64 * 1024};
  std::pmr::map<std::int32_t, OoXmlElementDef> m_elements{&m_nodeMemory};
  // The constant table, read in place.
  std::span<const OoXmlDataItem> m_dataItems;
  std::span<const OoPreferenceGroup> m_preferenceGroups;
  bool m_holdsStructure = true;
  bool m_filling = false;
  // Each name's ids, ascending; empty until FindIdsByName needs it.
  mutable std::unordered_map<std::string, std::vector<int>> m_idsByName;
  mutable bool m_idsByNameCurrent = false;
  // Lookups answered by a walk of the entries so far.
  mutable int m_lookupsWithoutIndex = 0;
  // The entries by id (ids 0 to kDirectIds - 1), for GetName: a map node
  // stays where it is until the map is made again (CompleteStructure).
  static constexpr int kDirectIds = 1 << 16;
  std::vector<const OoXmlElementDef*> m_entryById;
};

// Every data item, in ascending id order: a constant table.
std::span<const OoXmlDataItem> XmlDataItemTable();

// The one vocabulary, built on the first call.
OoXmlVocabulary& GetXmlVocabulary();
// GetXmlVocabulary().GetName(id): good for the whole process.
const std::string& GetXmlName(int id);
// d + 10244.
constexpr int DataItemAttributeId(int dataItem) { return dataItem + 10244; }
