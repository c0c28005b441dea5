#include "document/files/DesignFiles.h"

#include "design/object/OoDesign.h"
#include "document/binary/BinaryDesignFile.h"
#include "document/binary/DesignChunkCodec.h"
#include "foundation/io/DeviceIO.h"
#include "document/binary/FileIO.h"
#include "document/binary/MemoryIO.h"
#include "foundation/io/FileReplacement.h"
#include "document/binary/OoChunkFile.h"
#include "document/binary/OoDiskStream.h"
#include "document/study/OoDocument.h"
#include "document/files/OoFileName.h"
#include "document/files/ProcessStateKeeper.h"
#include "document/files/ProductIdentity.h"
#include "document/files/XmlDesignDocument.h"
#include "factors/factor/FactorCodings.h"
#include "factors/factor/FactorLetters.h"
#include "factors/factor/FactorTypes.h"
#include "foundation/runtime/MainFramePosting.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/text/StringUtils.h"
#include "foundation/values/OoVersion.h"
#include "model/space/OoAnalysisTraits.h"

#include <boost/algorithm/string/case_conv.hpp>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace {

// Bytes a file must hold for its type to be told.
constexpr int kTypeProbeLength = 10;

VarTranExporter& TheVarTranExporter() {
  static VarTranExporter exporter;
  return exporter;
}

void ShowCannotRead(const std::string& path, const std::string& why) {
  QueueMessage(kMsgCannotRead, path, why);
  ShowQueuedError();
}

// Why a study without a design, or a save without a file name, is refused.
constexpr const char* kNoDesignToSave = "The study holds no design.";
constexpr const char* kNoFileNameToSave = "the design: no file name was given.";

// The empty study: no factors, no responses, no runs. No reader could open
// its file. (A simple sample has no factors but responses and runs.)
bool HoldsNoDesign(const OoDesign& design) {
  return design.GetFactorCount(true) == 0 && design.GetResponseCount() == 0 && design.GetRunCount() == 0;
}

void ShowFailedToSave(const std::string& path) {
  QueueMessage(kMsgFailedToSave, path);
  ShowQueuedError();
}

// ---------------------------------------------------------------- file types

bool StartsWith(const std::array<char, kTypeProbeLength>& bytes, const char* magic) {
  return std::memcmp(bytes.data(), magic, 4) == 0;
}

int BinaryMagicType(const std::array<char, kTypeProbeLength>& bytes) {
  if (StartsWith(bytes, "VQX5")) return kFileVqx5;
  if (StartsWith(bytes, "VQX6")) return kFileVqx6;
  if (StartsWith(bytes, "VQX7")) return kFileVqx7;
  if (StartsWith(bytes, "VQX8")) return kFileVqx8;
  return kFileUnknown;
}

bool PathNamesXml(const std::string& path) {
  const std::string upper = boost::algorithm::to_upper_copy(path);
  return upper.find(".XML") != std::string::npos || upper.find(".VQPX") != std::string::npos;
}

// After blanks, tabs and line ends, "<!DOCTYPE" in exactly that case; next
// gives the content's characters in turn, a negative number at its end.
template <class NextChar>
bool StartsWithDocType(NextChar next) {
  int c = next();
  while (c == 9 || c == 10 || c == 13 || c == 32) c = next();
  if (c != '<') return false;
  for (const char expected : std::string_view("!DOCTYPE"))
    if (next() != static_cast<unsigned char>(expected)) return false;
  return true;
}

// The type of a file of the name whose first bytes are the probe: a binary
// magic wins over the name (a "VQX8" file may be called data.xml), then the
// name, then a document type at the start (startsWithDocType).
template <class DocTypeTest>
int TypeOfContent(const OoFileName& name, const std::array<char, kTypeProbeLength>& probe,
                  DocTypeTest startsWithDocType) {
  int type = BinaryMagicType(probe);
  if (type == kFileUnknown && PathNamesXml(name.GetPath())) type = kFileXml;
  if (type == kFileUnknown && name.GetExtension(true) == "py") type = kFilePython;
  if (type == kFileUnknown && startsWithDocType()) type = kFileXml;
  return type;
}

// ---------------------------------------------------------------- template names

// The names a template load keeps from the open design, by position.
struct KeptLevels {
  std::vector<std::pair<std::string, int>> levels;  // name and id
};

struct KeptNames {
  KeptLevels blocks;
  std::vector<std::string> factorNames;
  std::vector<std::string> factorUnits;
  std::vector<KeptLevels> factorLevels;
  std::vector<std::string> responseNames;
  std::vector<std::string> responseUnits;
};

KeptLevels KeepLevels(const OoFactor& factor) {
  KeptLevels kept;
  // Only levels with an entry: the empty study's block factor counts blocks
  // it has not named.
  const int named = std::min(factor.GetLevelCount(), factor.levels.Count());
  for (int i = 0; i < named; ++i) {
    const int id = factor.GetLevelId(i);
    kept.levels.emplace_back(factor.GetLevelName(id), id);
  }
  return kept;
}

KeptNames KeepNames(const OoDesign& design) {
  KeptNames kept;
  kept.blocks = KeepLevels(*design.GetBlockFactor());
  for (int i = 0; i < design.GetFactorCount(true); ++i) {
    const OoFactor& factor = *design.GetFactor(i);
    kept.factorNames.push_back(factor.name);
    kept.factorUnits.push_back(factor.units);
    kept.factorLevels.push_back(factor.kind == kFactorCategoric && factor.GetLevelCount() > 0 ? KeepLevels(factor)
                                                                                              : KeptLevels{});
  }
  for (int i = 0; i < design.GetResponseCount(); ++i) {
    kept.responseNames.push_back(design.GetResponse(i)->name);
    kept.responseUnits.push_back(design.GetResponse(i)->units);
  }
  return kept;
}

void RestoreLevels(OoFactor& factor, const KeptLevels& kept) {
  for (std::size_t j = 0; j < kept.levels.size(); ++j)
    factor.SetLevel(static_cast<int>(j), kept.levels[j].first, kept.levels[j].second);
}

// Only as far as the design read has entries; the template check has refused
// files with more of them beforehand.
void RestoreNames(OoDesign& design, const KeptNames& kept) {
  RestoreLevels(*design.GetBlockFactor(), kept.blocks);
  const std::size_t factors = std::min(kept.factorNames.size(), static_cast<std::size_t>(design.GetFactorCount(true)));
  for (std::size_t i = 0; i < factors; ++i) {
    OoFactor& factor = *design.GetFactor(static_cast<int>(i));
    factor.name = kept.factorNames[i];
    factor.units = kept.factorUnits[i];
    if (!kept.factorLevels[i].levels.empty()) RestoreLevels(factor, kept.factorLevels[i]);
  }
  const std::size_t responses =
      std::min(kept.responseNames.size(), static_cast<std::size_t>(design.GetResponseCount()));
  for (std::size_t i = 0; i < responses; ++i) {
    OoResponse& response = *design.GetResponse(static_cast<int>(i));
    response.name = kept.responseNames[i];
    response.units = kept.responseUnits[i];
  }
}

// ---------------------------------------------------------------- loading

// The document's column settings and pending graph-settings text, which the
// readers fill in the program's document (the XML reader both, the binary
// reader the text): emptied for the read and put back unless the read is
// kept. A read into another document hands what it read over to that
// document.
class DocumentStateKeeper {
 public:
  explicit DocumentStateKeeper(OoDocument& document)
      : m_document(document),
        m_columns(document.GetColumnSettings()),
        m_graphText(document.GetGraphSettingsText()),
        m_programColumns(GetDocument().GetColumnSettings()),
        m_programGraphText(GetDocument().GetGraphSettingsText()) {
    ResetViewColumnSettings(GetDocument().GetColumnSettings());
    GetDocument().SetGraphSettingsText({});
  }
  ~DocumentStateKeeper() {
    if (!m_kept) {
      m_document.GetColumnSettings() = m_columns;
      m_document.SetGraphSettingsText(m_graphText);
    }
    if (!m_kept || &m_document != &GetDocument()) {
      GetDocument().GetColumnSettings() = m_programColumns;
      GetDocument().SetGraphSettingsText(m_programGraphText);
    }
  }
  DocumentStateKeeper(const DocumentStateKeeper&) = delete;
  DocumentStateKeeper& operator=(const DocumentStateKeeper&) = delete;

  // What the XML reader left in the program's document.
  void TakeXmlRead() {
    if (&m_document == &GetDocument()) return;
    m_document.GetColumnSettings() = GetDocument().GetColumnSettings();
    m_document.SetGraphSettingsText(GetDocument().GetGraphSettingsText());
  }
  // The graph-settings text a binary reader left there.
  void TakeGraphSettingsText() {
    if (&m_document != &GetDocument()) m_document.SetGraphSettingsText(GetDocument().GetGraphSettingsText());
  }
  void Keep() { m_kept = true; }

 private:
  OoDocument& m_document;
  OoDesignColumnSettings m_columns;
  std::string m_graphText;
  OoDesignColumnSettings m_programColumns;
  std::string m_programGraphText;
  bool m_kept = false;
};

// The current folder, which the XML reader changes to the file's: put back
// unless the read is kept.
class CurrentFolderKeeper {
 public:
  CurrentFolderKeeper() {
    std::error_code error;
    m_folder = std::filesystem::current_path(error);
  }
  ~CurrentFolderKeeper() {
    if (m_kept || m_folder.empty()) return;
    std::error_code ignored;
    std::filesystem::current_path(m_folder, ignored);
  }
  CurrentFolderKeeper(const CurrentFolderKeeper&) = delete;
  CurrentFolderKeeper& operator=(const CurrentFolderKeeper&) = delete;

  void Keep() { m_kept = true; }

 private:
  std::filesystem::path m_folder;
  bool m_kept = false;
};

bool IsXmlType(int type) { return type == kFileXml || type == kFileXmlTemplate; }

bool IsReadableBinaryType(int type) {
  return (type >= kFileVqx5 && type <= kFileVqx8Major9) || type == kFileVqx7Template;
}

// The name the document keeps: a relative path made absolute, since the XML
// reader moves the current folder to the file's.
OoFileName DocumentFileName(const OoFileName& name) {
  const std::filesystem::path path(name.GetPath());
  if (path.is_absolute()) return name;
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return error ? name : OoFileName(absolute.lexically_normal().string());
}

// The magic a binary type is read with.
std::string MagicOfType(int type) {
  switch (type) {
    case kFileVqx5:
      return "VQX5";
    case kFileVqx6:
      return "VQX6";
    case kFileVqx7:
    case kFileVqx7Template:
      return "VQX7";
    default:
      return "VQX8";
  }
}

// The binary file's header, design chunk and column settings, from the
// file's bytes when they were read (bytes), else from the file; file errors
// are XFileError.
bool ReadBinaryDesignFile(OoDesign& read, OoDesignColumnSettings& columns, const OoFileName& name, int type,
                          const std::string_view* bytes) {
  if (!HasBinaryDesignReader(type)) {
    ShowCannotRead(name.GetPath(), "Binary design files are not available yet.");
    return false;
  }
  if (bytes != nullptr) {
    OoMemoryStream stream(*bytes);
    if (!stream.Open(kStreamBinary, OoStream::kWholeDataCapacity)) throw XFileError(XFileError::kNotOpen);
    ReadBinaryDesignContent(stream, type, read, columns);
    return true;
  }
  // A copy: reading never starts at an appending name's end.
  // The whole file in the buffer: the chunk search goes back and forth
  // among a chunk's children, and each move outside a small buffer read the
  // file again.
  OoDataStream stream{OoFileName(name)};
  if (!stream.Open(kStreamBinary, OoStream::kWholeDataCapacity)) throw XFileError(XFileError::kNotOpen);
  ReadBinaryDesignContent(stream, type, read, columns);
  return true;
}

// Reads the file (its bytes when they were read, the XML document parsed
// from them when it was parsed) into the fresh design; false when the read
// did not complete (its messages shown).
bool ReadDesignFile(OoDesign& read, OoDesignColumnSettings& columns, const OoFileName& name, int type,
                    const std::string_view* bytes, OoXmlMarkup* parsed) {
  const OoNumberPunctuationScope punctuation;
  if (IsXmlType(type) && parsed != nullptr) return ReadXmlDocumentFile(read, *parsed, name);
  if (IsXmlType(type))
    return bytes != nullptr ? ReadXmlDocumentFile(read, *bytes, name) : ReadXmlDocumentFile(read, name);
  return ReadBinaryDesignFile(read, columns, name, type, bytes);
}

bool AnyFactorChanged(const OoDesign& design) {
  for (int i = 0; i < design.GetFactorCount(true); ++i)
    if (design.GetFactor(i)->GetChangeFlag(1)) return true;
  return false;
}

void WarnAboutNewerVersion(const OoFileName& name) {
  const OoVersion& version = OoFileVersion();
  // A file of a newer major version may hold what this program cannot read.
  if (version.major <= OoProductVersion::kMajor) return;
  QueueMessage(kMsgNewerFileVersion, name.GetName(), FormatVersion(version), GetProductVersionText());
  AskQueuedMessage(0);
}

// ---------------------------------------------------------------- saving

// Runs the writer on a temporary file beside the target, renamed over it when
// the writer answers true. A writer answering false has shown its message; a
// file error shows message 168 with the target's path, a failed rename 313.
bool SaveThroughTemporaryFile(const std::string& path, const std::function<bool(const std::string&)>& write) {
  bool reported = false;
  const bool saved = WriteFileReplacing(path, [&](const std::string& temporary) {
    try {
      reported = !write(temporary);
    } catch (const XFileError& error) {
      QueueMessage(kMsgCannotWrite, path, error.what());
      ShowQueuedError();
      reported = true;
    }
    return !reported;
  });
  if (!saved && !reported) ShowFailedToSave(path);
  return saved;
}

// The VarTran file through the exporter, on a device over the temporary file.
bool SaveVarTranFile(OoDocument& document, const OoFileName& name) {
  if (!TheVarTranExporter()) {
    ShowFailedToSave(name.GetPath());
    return false;
  }
  return SaveThroughTemporaryFile(name.GetPath(), [&](const std::string& temporary) {
    const std::shared_ptr<FileIOSTL> device = CreateFileIOSTL();
    if (!device->Open(OoFileName(temporary), false, true)) throw XFileError(XFileError::kNotOpen);
    const bool written = TheVarTranExporter()(document.GetDesign(), *device);
    if (device->IsOpen()) device->Close();
    return written;
  });
}

// The file header, the design chunk and the column settings on a stream over
// the temporary file. False when the design-chunk writer refused the design
// (its message shown).
bool WriteBinaryDesignFile(OoDocument& document, const std::string& path, const std::string& magic) {
  OoDataStream stream{OoFileName(path)};
  if (!stream.Open(kStreamWrite | kStreamBinary, OoStream::kDefaultCapacity)) throw XFileError(XFileError::kNotOpen);
  OoChunkFile file(stream);
  InitDesignChunkFile(file);
  file.WriteFileHeader(magic, kBinaryFileVersion);
  if (!GetDesignChunkCodec().writeDesignChunks(file, document.GetDesign())) return false;
  WritePreferenceChunk(file, document.GetColumnSettings());
  file.Finish();
  return true;
}

bool SaveBinaryFile(OoDocument& document, const OoFileName& name, const std::string& magic) {
  if (!GetDesignChunkCodec().writeDesignChunks) {
    ShowFailedToSave(name.GetPath());
    return false;
  }
  return SaveThroughTemporaryFile(
      name.GetPath(), [&](const std::string& temporary) { return WriteBinaryDesignFile(document, temporary, magic); });
}

}  // namespace

// ---------------------------------------------------------------- file types

int DetectFileType(const OoFileName& name) {
  // A copy: reading never starts at an appending name's end.
  OoDataStream stream{OoFileName(name)};
  if (!stream.Open(kStreamBinary, OoStream::kDefaultCapacity)) return kFileUnknown;
  int type = kFileUnknown;
  std::array<char, kTypeProbeLength> probe{};
  if (stream.GetSize() >= kTypeProbeLength && stream.GetBytes(probe.data(), kTypeProbeLength) == kTypeProbeLength) {
    type = TypeOfContent(name, probe, [&] {
      stream.SetPosition(0);
      return StartsWithDocType([&] { return stream.ReadChar(); });
    });
  }
  stream.Close();
  return type;
}

int DetectFileType(const OoFileName& name, std::string_view bytes) {
  std::array<char, kTypeProbeLength> probe{};
  if (bytes.size() < probe.size()) return kFileUnknown;
  std::copy_n(bytes.begin(), probe.size(), probe.begin());
  return TypeOfContent(name, probe, [&] {
    std::size_t at = 0;
    return StartsWithDocType(
        [&] { return at < bytes.size() ? static_cast<int>(static_cast<unsigned char>(bytes[at++])) : -1; });
  });
}

bool IsBinaryFileType(int type) { return type >= kFileVqx5 && type <= kLastBinaryFileType; }

bool IsTemplateLoadType(int type) { return type == kFileVqx7Template || type == kFileXmlTemplate; }

bool IsTemplateFileType(int type) { return type == kFileXml || (type >= kFileVqx7 && type <= kLastBinaryFileType); }

int BinaryDesignType(std::string_view bytes) {
  std::array<char, kTypeProbeLength> probe{};
  if (bytes.size() < probe.size()) return kFileUnknown;
  std::copy_n(bytes.begin(), probe.size(), probe.begin());
  return BinaryMagicType(probe);
}

bool HasBinaryDesignReader(int type) {
  const OoDesignChunkCodec& codec = GetDesignChunkCodec();
  return static_cast<bool>(type == kFileVqx5 ? codec.readDesignChunksVqx5 : codec.readDesignChunks);
}

void ReadBinaryDesignContent(OoStream& stream, int type, OoDesign& read, OoDesignColumnSettings& columns) {
  const OoDesignChunkCodec& codec = GetDesignChunkCodec();
  const auto& reader = type == kFileVqx5 ? codec.readDesignChunksVqx5 : codec.readDesignChunks;
  if (!reader) throw std::logic_error("no reader of binary design files is installed");
  OoChunkFile file(stream);
  InitDesignChunkFile(file);
  file.ReadFileHeader(MagicOfType(type));
  reader(file, read);
  ReadPreferenceChunk(file, "PREF", columns, read.GetFactorCount(true), read.GetResponseCount(),
                      read.GetBlockCount() > 1, DefaultLeadColumns(read));
  file.Finish();
}

void PrepareDesignRead() {
  // The generated models stay: each is the model of its key alone, and the
  // read asks for the same ones again and again.
  ClearModelCaches(true, true, false);
  ResetFactorLetterCase();
  OoFileVersion() = OoVersion{};
}

// ---------------------------------------------------------------- loading

namespace {

// The load of LoadDocumentFile, on the file's bytes when they were read
// (bytes; null when the file could not be read) and the XML document parsed
// from them when it was (parsed).
bool LoadDesignContent(OoDocument& document, const OoFileName& name, const std::string_view* bytes, int fileType,
                       int* readType, OoXmlMarkup* parsed = nullptr) {
  int type = fileType;
  if (type == kFileUnknown && bytes != nullptr) type = DetectFileType(name, *bytes);
  if (readType != nullptr) *readType = type;
  if (type == kFileUnknown) {
    ShowCannotRead(name.GetPath(), "Unknown file type.");
    return false;
  }
  if (type == kFilePython) {
    ShowCannotRead(name.GetPath(), "Python scripting not enabled.");
    return false;
  }
  if (!IsXmlType(type) && !IsReadableBinaryType(type)) return false;

  // Taken before the reader moves the current folder.
  const OoFileName documentName = DocumentFileName(name);
  const bool templateLoad = IsTemplateLoadType(type);
  KeptNames keptNames;
  if (templateLoad) keptNames = KeepNames(document.GetDesign());

  // Everything the read changes is kept, and put back unless the read is
  // complete: the open study stays as it was.
  ProcessStateKeeper processState;
  DocumentStateKeeper documentState(document);
  CurrentFolderKeeper currentFolder;
  OoDesign read;
  OoDesignColumnSettings columns;
  PrepareDesignRead();
  try {
    if (!ReadDesignFile(read, columns, name, type, bytes, parsed)) return false;
  } catch (const XFileError& error) {
    ShowCannotRead(name.GetPath(), error.what());
    return false;
  }

  document.ClearAnalyses();
  // The run sheet's edits belonged to the design the file replaces.
  document.ClearEditHistory();
  OoDesign& design = document.GetDesign();
  design.TakeContents(read);
  if (IsXmlType(type)) {
    documentState.TakeXmlRead();
  } else {
    document.GetColumnSettings() = columns;
    documentState.TakeGraphSettingsText();
  }
  if (type == kFileVqx8 || type == kFileVqx8Major9) {
    if (design.GetResponseCount() > 0) document.SetAnalysis(design.GetResponseCount() - 1, nullptr);
  }
  document.SetFileName(documentName);
  document.KeepModelsAsOpened();
  processState.Keep();
  documentState.Keep();
  currentFolder.Keep();
  if (!templateLoad) document.SetModifiedFlag(false);
  if (AnyFactorChanged(design)) document.SetModifiedFlag(true);

  if (templateLoad) RestoreNames(design, keptNames);
  SetProcessDisplayCoding(kCodingActual);
  SetMixtureDisplayCoding(kCodingActual);
  design.PrepareAllAnalyses();
  WarnAboutNewerVersion(name);
  return true;
}

}  // namespace

bool LoadDocumentFile(OoDocument& document, const OoFileName& name, int fileType, int* readType) {
  if (readType != nullptr) *readType = kFileUnknown;
  if (!name.HasPath() || !FileExists(name.GetPath())) return false;
  // One read of the file serves the type's detection and the reader.
  const std::optional<std::string> bytes = ReadWholeFile(name.GetPath());
  const std::string_view content = bytes ? std::string_view(*bytes) : std::string_view();
  return LoadDesignContent(document, name, bytes ? &content : nullptr, fileType, readType);
}

bool LoadDocumentFile(OoDocument& document, const OoFileName& name, std::string_view bytes, int fileType,
                      int* readType) {
  if (readType != nullptr) *readType = kFileUnknown;
  if (!name.HasPath()) return false;
  return LoadDesignContent(document, name, &bytes, fileType, readType);
}

namespace {

// OpenDocumentFile with the load given: load reads the file into the
// document and tells the type it read.
OoOpenOutcome OpenDesignWith(const std::function<bool(OoDocument&, int*)>& load,
                             const std::function<void()>& afterRead) {
  OoDocument& document = GetDocument();
  const bool scriptWasRunning = IsScriptRunning();
  OoOpenOutcome outcome;
  // The load looks for the file and detects its type once.
  int type = kFileUnknown;
  outcome.read = load(document, &type);
  if (outcome.read) {
    if (afterRead) afterRead();
    // The design read stays open when a step of the rebuild fails; that step
    // has shown why, and the open does not count as done.
    outcome.rebuilt = document.RebuildAnalyses(false, false);
    PostShowFirstView(false);
  }
  // A script the file carried and that starts now runs only with the file.
  if (type == kFileXml && !scriptWasRunning && IsScriptRunning()) {
    if (outcome.read && outcome.rebuilt)
      PostRunScriptQueue();
    else
      StopScriptRun();
  }
  return outcome;
}

}  // namespace

OoOpenOutcome OpenDocumentFile(const std::string& path, const std::function<void()>& afterRead) {
  const OoFileName name(path);
  return OpenDesignWith(
      [&](OoDocument& document, int* type) { return LoadDocumentFile(document, name, kFileUnknown, type); }, afterRead);
}

bool OpenDocumentBytes(const std::string& path, std::string_view bytes, OoXmlMarkup* parsed) {
  const OoFileName name(path);
  const OoOpenOutcome outcome = OpenDesignWith(
      [&](OoDocument& document, int* type) {
        *type = kFileUnknown;
        return name.HasPath() && LoadDesignContent(document, name, &bytes, kFileUnknown, type, parsed);
      },
      nullptr);
  return outcome.read && outcome.rebuilt;
}

bool OpenDocument(const std::string& path) {
  const OoOpenOutcome outcome = OpenDocumentFile(path, nullptr);
  return outcome.read && outcome.rebuilt;
}

// ---------------------------------------------------------------- saving

bool SaveDocumentFile(OoDocument& document, const OoFileName& name) {
  if (!name.HasPath()) {
    QueueMessage(kMsgFailedToSave, kNoFileNameToSave);
    ShowQueuedError();
    return false;
  }
  if (HoldsNoDesign(document.GetDesign())) {
    QueueMessage(kMsgFailedToSave, name.GetPath() + ". " + kNoDesignToSave);
    ShowQueuedError();
    return false;
  }
  const std::string ext = name.GetExtension(true);
  if (ext == "xml" || ext == "vqpx") return SaveXmlDocument(document.GetDesign(), name);
  if (ext == "vta") return SaveVarTranFile(document, name);
  std::string magic = "VQX8";
  if (ext == "vq7") magic = "VQX7";
  if (ext == "vq6") {
    if (document.CanSaveVqx6()) {
      magic = "VQX6";
    } else {
      QueueMessage(kMsgFileFormatUnsupported, "VQ6", "File was saved in the most recent format.");
      ShowQueuedError();
    }
  }
  return SaveBinaryFile(document, name, magic);
}

bool SaveDesignAs(const std::string& path) {
  OoFileName name(path);
  // A name without a path stays without one: it is refused, not saved as
  // ".vqpx".
  if (name.HasPath() && name.GetExtension(true).empty()) name.ChangeExtension("vqpx");
  return SaveDocumentFile(GetDocument(), name);
}

bool OoDocument::ExportDocument(FileIO& device, int exportType) {
  const std::string path = device.GetPathName();
  try {
    const std::string ext = OoFileName(path).GetExtension(true);
    if (exportType == kExportXmlDocument) {
      if (ext != "xml" && ext != "vqpx") return false;
      return ExportXmlDocument(*m_design, device);
    }
    if (exportType == kExportVarTran) {
      if (ext != "vta") return false;
      if (!TheVarTranExporter()) {
        ShowFailedToSave(path);
        return false;
      }
      return TheVarTranExporter()(*m_design, device);
    }
    return false;
  } catch (const XFileError& error) {
    QueueMessage(kMsgCannotWrite, path, error.what());
    ShowQueuedError();
    return false;
  }
}

VarTranExporter SetVarTranExporter(VarTranExporter exporter) {
  return std::exchange(TheVarTranExporter(), std::move(exporter));
}
