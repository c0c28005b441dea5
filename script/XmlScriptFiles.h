#pragma once
// XML scripts: script files (root VQXXMLScript or vqx7XmlScript) and the
// script element of a design document. Reading a script element applies its
// settings to the runner and the script log at once (status, logFile,
// exitOnFinish, stopOnError) and queues one line per scriptLine ahead of the
// lines already waiting; the lines run when the run is started.
//
// The argument document of a line: the root VQXXMLCmdArgList; a scriptData
// holding a responseIndex with the integerArg and the command's argument
// element with the stringArg, when either is given; then a copy of each child
// element of the line (without the child's own attributes; its descendants
// keep theirs). The line's integer argument counts the elements the line gave.
//
// ReadXmlScript (xml/XmlDesignSections.h) reads the script element of a design
// document. Window thread only.
#include "document/files/OoFileName.h"
#include "xml/XmlDesignSections.h"

#include <functional>
#include <string>

class OoXmlMarkup;

// Asks whether the script of a design document opened while no script runs
// may run: (the document's file, the number of its lines) -> yes. Without a
// hook the answer is no.
using DocumentScriptQuestion = std::function<bool(const std::string& fileName, int lineCount)>;
// Installs the question (an empty one restores the default) and answers the
// previous one.
DocumentScriptQuestion SetDocumentScriptQuestion(DocumentScriptQuestion question);

// False, with message 372 asked for the first child of a script element whose
// name the vocabulary does not hold (with its line), when the script element
// of the current element cannot be read; the cursor is kept.
bool ValidateXmlScript(OoXmlMarkup& doc);

// Reads the script element of the current element (a script file's root)
// without asking; true when the script builds the design of the document it
// stands in.
bool ReadXmlScriptElement(OoXmlMarkup& doc);

// Loads a script file and queues its lines; unless a script is active the
// file's folder becomes the current directory and the run is started. False,
// with message 288 or 314 shown, when the file is not a script file.
bool LoadXmlScript(const OoFileName& fileName);

// Copies every element below the source's current child (names, attributes,
// texts, in order) under the target's current child.
void CopyXmlChildren(OoXmlMarkup& source, OoXmlMarkup& target);
// Appends a copy of the source's current child (its name, attributes, text and
// every element below it) as a new child of the target's current element.
void CopyXmlChildElement(OoXmlMarkup& source, OoXmlMarkup& target);
