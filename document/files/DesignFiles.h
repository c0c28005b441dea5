#pragma once
// Design files as a whole: recognising a file's type from its content and
// name, opening it into the document, and saving or exporting the open study
// in the format its extension asks for. The XML design document (.vqpx, .xml)
// is read and written by document/files/XmlDesignDocument.h; the binary chunk files
// "VQX5" to "VQX8" by document/binary/BinaryDesignFile.h with the design chunk of
// document/binary/DesignChunkCodec.h.
//
// A load reads into a fresh design: only a complete read replaces the open
// study (copied into the document's design object, which stays) and its file
// name; a refused or failed one shows its message and leaves the study, its
// analyses, column settings and the process-wide state it uses as they were.
// A save writes a temporary file beside the target and renames it over the
// target only when it is complete; a refused or failed save leaves an
// existing target as it was and gives false. Window thread only.
#include <functional>
#include <string>
#include <string_view>

class FileIO;
class OoDesign;
class OoDocument;
class OoFileName;
class OoStream;
class OoXmlMarkup;
struct OoDesignColumnSettings;

// File types, as the loader passes them on.
enum EDesignFileType : int {
  kFileUnknown = 0,
  kFileXml = 2,
  kFileVqx5 = 5,
  kFileVqx6 = 6,
  kFileVqx7 = 7,
  kFileVqx8 = 8,
  // A "VQX8" file written with major version 9.
  kFileVqx8Major9 = 9,
  // A "VQX7" or XML file used as a template by the run sheet.
  kFileVqx7Template = 17,
  kFileXmlTemplate = 18,
  // A script with the extension "py".
  kFilePython = 19,
};
// The last of the codes kept for binary design files (5 to 15).
inline constexpr int kLastBinaryFileType = 15;

// Export types of OoDocument::ExportDocument.
enum EDocumentExportType : int {
  kExportXmlDocument = 2,
  kExportVarTran = 16,
};

// The type of the file: 0 when it cannot be opened or holds fewer than 10
// bytes; 5 to 8 for a file starting "VQX5" to "VQX8", whatever its name; 2
// when the path holds ".xml" or ".vqpx" in any case, or when the file starts,
// after blanks, tabs and line ends, with "<!DOCTYPE"; 19 for the extension
// "py"; 0 otherwise.
int DetectFileType(const OoFileName& name);
// The same for a file of the name holding the bytes, read already.
int DetectFileType(const OoFileName& name, std::string_view bytes);
// 5 to 15.
bool IsBinaryFileType(int type);
// 17 and 18.
bool IsTemplateLoadType(int type);
// 2 and 7 to 15: the files the simulation set-up takes as a design template.
bool IsTemplateFileType(int type);

// The binary type (5 to 8) a file of these bytes is read as, by its magic
// alone; 0 for fewer than 10 bytes or another start.
int BinaryDesignType(std::string_view bytes);
// A design-chunk reader for the binary type is installed.
bool HasBinaryDesignReader(int type);
// What a load reads from a binary design file, on a stream over its bytes
// opened for reading at its start: the file header with the type's magic, the
// design chunk into the fresh design and the column settings ("PREF"). File
// errors (a damaged file among them) throw XFileError; without a reader for
// the type (HasBinaryDesignReader) std::logic_error, nothing read.
void ReadBinaryDesignContent(OoStream& stream, int type, OoDesign& read, OoDesignColumnSettings& columns);
// The process-wide state a load reads under, set as every load sets it first:
// the design models' caches emptied (the generated models, each the model of
// its key alone, kept), the factor-letter case and the file version reset.
// ProcessStateKeeper keeps and puts back all three.
void PrepareDesignRead();

// Reads the file into the document (type 0: detected here). False without a
// message for an empty path, a file that cannot be read or a type no reader
// takes; message 156 "Can't read <path>. <why>" for an unknown type, a
// script, binary files without a design-chunk codec and file errors; the XML
// reader shows its own. On success the document holds the design read (its
// analyses empty, one empty entry per response after a "VQX8" file), the
// column settings read, the graph-settings text read (XML files, binary files
// of version 7 and later), the file name; template loads (17, 18) keep the open
// design's block, factor, level and response names and units by position;
// the display codings are actual; a file of a newer major version than 10
// shows warning 350. Exceptions other than file errors pass to the caller,
// the document unchanged. The type read (detected when unknown) goes to
// readType when given; unknown when the file is missing.
bool LoadDocumentFile(OoDocument& document, const OoFileName& name, int fileType, int* readType = nullptr);
// The same on the bytes of the file of that name, read already (the file is
// not looked for or read again): they are what the file holds.
bool LoadDocumentFile(OoDocument& document, const OoFileName& name, std::string_view bytes, int fileType,
                      int* readType = nullptr);
// Opens the file into the program's document: LoadDocumentFile with the
// detected type, then on success the analyses rebuilt and the first view
// shown (action 10). An XML file whose script starts while no script ran
// before posts the run-script command on success; on failure that script is
// stopped. False when the file is missing or was not loaded, and when a step
// of the analyses' rebuild failed (its message shown, the design read open).
bool OpenDocument(const std::string& path);
// OpenDocument on the bytes of the file at the path, read already; parsed,
// when given, is the XML document parsed from them (OoXmlMarkup::LoadBytes),
// which an XML file's reader reads instead of parsing them again.
bool OpenDocumentBytes(const std::string& path, std::string_view bytes, OoXmlMarkup* parsed = nullptr);
// What opening a design file came to: the file read (its design open) and
// the analyses rebuilt without a failed step (a failed step has shown why).
struct OoOpenOutcome {
  bool read = false;
  bool rebuilt = false;
};
// OpenDocument with afterRead, when given, run between the read and the one
// rebuild of the analyses.
OoOpenOutcome OpenDocumentFile(const std::string& path, const std::function<void()>& afterRead);
// Posts document action 10 with the keep flag as its argument (defined with
// the document actions).
void PostShowFirstView(bool keepCurrentView);

// Saves the document under the name, by the lower-cased extension: "xml" and
// "vqpx" as the XML design document, "vta" as a VarTran model file, "vq7" as
// "VQX7", "vq6" as "VQX6" (with mixture groups: message 260, then "VQX8"),
// anything else as "VQX8". False, the target untouched, when the writer
// refuses the design or the file cannot be written (message 313 "Failed to
// save <path>" unless the writer showed its own). std::length_error
// "Model is too large." when the build parameters cannot be stored.
bool SaveDocumentFile(OoDocument& document, const OoFileName& name);
// Saves the program's document; a name without an extension becomes
// name.vqpx and is written as XML.
bool SaveDesignAs(const std::string& path);

// The VarTran model export (installed by the simulation layer): writes the
// design's model file to the opened device and closes it; false, its message
// shown, when it failed. Without one, ".vta" saves and exports are refused
// with message 313. Install returns the previous one.
using VarTranExporter = std::function<bool(OoDesign& design, FileIO& device)>;
VarTranExporter SetVarTranExporter(VarTranExporter exporter);
