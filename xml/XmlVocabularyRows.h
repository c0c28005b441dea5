#pragma once
// The row records the vocabulary fillers are written in: one table of
// entries, one of child links and one of attribute definitions per document
// family, applied in that order so that every entry is inserted under its
// name before anything looks it up.
#include "xml/OoXmlVocabulary.h"

#include <span>

namespace xmlrows {

constexpr int kElement = 0, kAttributeName = 1;
constexpr int kText = 0, kReal = 1, kInteger = 2;
// Content kinds: #PCDATA, CDATA, and the head and row elements of report
// tables (declared #PCDATA, their cells written as attributes).
constexpr int kPcdata = 0, kCdata = 1, kHeadOrRow = 2;
constexpr int kOnce = 0, kOptional = 1, kOneOrMore = 2, kAny = 3, kGroupOpen = 4, kGroupClose = 5, kGroupBar = 6;
constexpr int kImplied = 0, kRequired = 1, kNoPresence = 3;
constexpr int kCdataType = 1;
// Group marks are links to the nameless placeholder entry.
constexpr int kGroupMark = 1;

// The attribute entry of a data item.
constexpr int Item(int dataItem) { return DataItemAttributeId(dataItem); }

struct EntryRow {
  int id;
  const char* name;
  int isAttribute;
  int valueType;
  int contentKind;
};

struct LinkRow {
  int parent;
  int child;
  int multiplicity;
};

// The entry of a data item, named by the item's tag as the data-item table
// holds it when the filler runs.
struct ItemRow {
  int dataItem;
  int isAttribute;
  int valueType;
  int contentKind;
};

// A child link left out of the DTD of one document type.
struct OmissionRow {
  int parent;
  int child;
  int documentType;
};

struct AttributeRow {
  int element;
  int attribute;
  int presence;
  const char* defaultValue;
  const char* allowedValues;
};

inline void InsertEntries(OoXmlVocabulary& vocabulary, std::span<const EntryRow> rows) {
  for (const EntryRow& row : rows)
    vocabulary.InsertElement(row.id, OoXmlElementDef(row.name, row.isAttribute, row.valueType, row.contentKind));
}

inline void InsertItems(OoXmlVocabulary& vocabulary, std::span<const ItemRow> rows) {
  for (const ItemRow& row : rows)
    vocabulary.InsertElement(Item(row.dataItem), OoXmlElementDef(vocabulary.GetDataItemTag(row.dataItem),
                                                                 row.isAttribute, row.valueType, row.contentKind));
}

// The lists below are added only when the vocabulary holds them; the
// entries they name are made either way (an id no row defined gets an empty
// one), so that a names-first filling names the same ids as a whole one.
inline void AddLinks(OoXmlVocabulary& vocabulary, std::span<const LinkRow> rows) {
  const bool lists = vocabulary.HoldsStructure();
  for (const LinkRow& row : rows) {
    OoXmlElementDef& parent = vocabulary.GetElement(row.parent);
    if (lists) parent.AddChild(row.child, row.multiplicity);
  }
}

inline void OmitLinks(OoXmlVocabulary& vocabulary, std::span<const OmissionRow> rows) {
  const bool lists = vocabulary.HoldsStructure();
  for (const OmissionRow& row : rows) {
    OoXmlElementDef& parent = vocabulary.GetElement(row.parent);
    if (lists) parent.OmitChild(row.child, row.documentType);
  }
}

// Every attribute of these documents is of type CDATA.
inline void AddAttributes(OoXmlVocabulary& vocabulary, std::span<const AttributeRow> rows) {
  const bool lists = vocabulary.HoldsStructure();
  for (const AttributeRow& row : rows) {
    OoXmlElementDef& element = vocabulary.GetElement(row.element);
    if (lists) element.AddAttribute(row.attribute, row.allowedValues, row.defaultValue, kCdataType, row.presence);
  }
}

}  // namespace xmlrows
