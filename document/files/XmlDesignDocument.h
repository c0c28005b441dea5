#pragma once
// The XML design document (extension .vqpx, also read and written as .xml):
// one design with its factors, responses, runs, models, optimization goals,
// screen state and build parameters under the root VQXXMLDoc (read also under
// VQXXMLScript, vqx7XmlDoc and vqx7XmlScript). This is the document as a
// whole: its declaration and root, designInfo and mixtureInfo, and the order
// of the sections, each of which its own operations read and write
// (xml/XmlDesignSections.h, document/files/XmlGuiState.h).
//
// Reading and writing run under the "C" number format and with the display
// codings of process factors and components switched to coded and L-pseudo;
// both come back on every exit, an exception included. Window thread only.
#include <string>
#include <string_view>

class FileIO;
class OoDesign;
class OoFileName;
class OoXmlMarkup;

// Loads the file and reads it into the design (ReadXmlDocument's result).
// Unless a script runs, the file's folder becomes the current directory
// first; a failure to change it throws std::filesystem::filesystem_error.
bool ReadXmlDocumentFile(OoDesign& design, const OoFileName& fileName);
// The same on the file's bytes, read already: the file is not read again.
bool ReadXmlDocumentFile(OoDesign& design, std::string_view bytes, const OoFileName& fileName);
// The same on the file's document, parsed already (the cursor anywhere).
bool ReadXmlDocumentFile(OoDesign& design, OoXmlMarkup& doc, const OoFileName& fileName);

// Reads the bytes as ReadXmlDocumentFile reads a file of them (decoded as
// OoXmlMarkup::Load decodes a file), without the file: the current
// directory stays where it is.
bool ReadXmlDocumentBytes(OoDesign& design, std::string_view bytes);

// Reads a loaded document into the design, which is reset first; the caller
// hands in the design to fill (a fresh one keeps the open study as it was
// when the read fails). Failures show their message (288 for a document that
// is not well formed, 314 for another root) and give false. On failure the
// process-wide state the read touches (model caches, factor-letter case, the
// file version) is put back as it was. A categoric factor or block factor
// whose runs hold levels it does not name throws XFileContentError with the
// reason (CheckLevelsInStep, document/binary/FactorChunks.h), the state put back too.
bool ReadXmlDocument(OoDesign& design, OoXmlMarkup& doc);

// Writes the design into an empty document; name becomes the root's name.
void WriteXmlDocument(OoDesign& design, OoXmlMarkup& doc, const std::string& name);

// Writes the design to the file. The file is first written whole beside the
// target and then renamed over it, so a failure leaves an existing file as it
// was; a failure shows message 313 ("Failed to save <path>") and gives false.
bool SaveXmlDocument(OoDesign& design, const OoFileName& fileName);

// Writes the design to an opened device and closes it; a file error, or a
// design the writer refuses, shows message 313 with "<path>. <error text>"
// and gives false.
bool ExportXmlDocument(OoDesign& design, FileIO& device);
