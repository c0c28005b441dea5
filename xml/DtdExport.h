#pragma once
// The DTD files of the program's XML document kinds: one file per document,
// made from the vocabulary by the walk from the document's root element.
#include <string>
#include <vector>

// One document kind: its name (also the file name), its root element's
// vocabulary id and the document type that selects the child omissions.
struct OoDtdTarget {
  std::string documentName;
  int rootId = 0;
  int documentType = 0;
};

// Appends the 22 document kinds, in the order "all" writes them.
void BuildDtdTargetTable(std::vector<OoDtdTarget>& table);
// A new table of the 22 document kinds.
std::vector<OoDtdTarget> GetDtdTargetTable();

// The whole DTD of a document, from the one vocabulary.
std::string GetDtdText(int rootId, int documentType);

// Writes DTD files. The argument is "folder[,name[,name...]]": the folder is
// the text before the first comma (all of it when that is empty); the names
// are taken exactly as given, runs of commas counting as one. No names, an
// empty first name or "all" writes every document. An empty argument, or a
// name that matches no document, is reported through the message queue and
// ends the export with false; files written before stay. A file that cannot
// be written is logged and the export goes on, but then returns false.
bool ExportDtd(const std::vector<OoDtdTarget>& table, const std::string& argument);
// Writes every document's DTD file into the folder, taken whole (a comma in
// its name is part of it). False when a file could not be written (each is
// logged); the others are written all the same.
bool ExportAllDtds(const std::vector<OoDtdTarget>& table, const std::string& folder);
