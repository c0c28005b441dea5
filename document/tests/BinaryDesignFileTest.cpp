#include "document/binary/BinaryDesignFile.h"

#include "design/object/OoDesign.h"
#include "document/binary/DesignChunkCodec.h"
#include "document/files/DesignFiles.h"
#include "foundation/io/DeviceIO.h"
#include "document/binary/MemoryIO.h"
#include "document/binary/OoChunkFile.h"
#include "document/study/OoDocument.h"
#include "document/files/OoFileName.h"
#include "document/files/XmlDesignDocument.h"
#include "document/tests/ProgramDocumentReset.h"
#include "factors/factor/FactorLetters.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/OoDictionary.h"
#include "foundation/values/OoValue.h"
#include "foundation/values/OoVersion.h"
#include "model/space/OoAnalysisTraits.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/FileContents.h"
#include "testsupport/MainFrameRecorder.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/TempConfigFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace {

// Reads a 32-bit word stored low byte first. The loop visits offsets 3, 2, 1, 0, so bytes 40 00 00
// 00 (hex) give 64. Bytes past the end make at() throw, which fails the test instead of returning
// a wrong number.
std::uint32_t WordAt(const std::string& bytes, std::size_t offset) {
  std::uint32_t word = 0;
  for (std::size_t i = 4; i-- > 0;) word = (word << 8) | static_cast<unsigned char>(bytes.at(offset + i));
  return word;
}

// The bytes a writer puts into a chunk file over memory, with the header
// length it starts with.
std::string WriteChunks(const std::function<void(OoChunkFile&)>& write, int headerLength = 12) {
  OoMemoryStream stream;
  OoChunkFile file(stream);
  InitDesignChunkFile(file);
  file.SetHeaderLength(headerLength);
  // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to return
  // a string.
  EXPECT_TRUE(file.OpenStreamForWrite());
  write(file);
  // The flush comes before the length is read, so that bytes still buffered in the stream are
  // counted. Detach comes last, as the length is asked of the device the stream still holds.
  stream.Flush();
  const auto length = static_cast<std::size_t>(stream.Device().GetLength());
  const auto block = stream.Detach();
  // Cuts the block to the device's length, so that whatever it holds beyond the written bytes
  // can't upset the exact sizes the tests compare.
  return std::string(block->begin(), block->begin() + static_cast<std::ptrdiff_t>(length));
}

// A chunk file reading the bytes, made ready for a design file.
struct ChunkReader {
  // The header length isn't set here. A test either calls ReadFileHeader, which finds it in the
  // bytes, or sets it by hand when the bytes have no file header.
  explicit ChunkReader(const std::string& bytes) : stream(bytes), file(stream) {
    InitDesignChunkFile(file);
    EXPECT_TRUE(file.OpenStreamForRead());
  }
  // Must stay declared before file: members are built in declaration order, and file is built on
  // this stream.
  OoMemoryStream stream;
  OoChunkFile file;
};

// Serves writing and reading alike. The caller closes the chunk with CloseChunk. A failed ASSERT
// leaves this function but not its caller, so the test runs on with the failure recorded.
void OpenParent(OoChunkFile& file, const char* tag) {
  OoChunkEntry chunk;
  chunk.tag = OoChunkTag(tag);
  ASSERT_TRUE(file.OpenChunk(chunk)) << tag;
}

// A stand-in for the design chunk: the counts and the comment, as "dfac",
// "dres", "drow" and "cmnt" under "DESN". It records the format version it
// sees and can refuse a design or fail halfway.
struct TestCodec {
  // Installs itself for the object's lifetime and keeps the codec it replaced, which the
  // destructor puts back. Declaring one at the top of a test is enough.
  TestCodec() {
    OoDesignChunkCodec codec;
    // The lambdas hold this, so the object must stay where it is while installed.
    codec.readDesignChunks = [this](OoChunkFile& file, OoDesign& design) { Read(file, design); };
    codec.readDesignChunksVqx5 = codec.readDesignChunks;
    codec.writeDesignChunks = [this](OoChunkFile& file, OoDesign& design) { return Write(file, design); };
    previous = SetDesignChunkCodec(codec);
  }
  ~TestCodec() { SetDesignChunkCodec(previous); }
  // A copy would put the previous codec back a second time, and the installed lambdas would still
  // point at the first object.
  TestCodec(const TestCodec&) = delete;
  TestCodec& operator=(const TestCodec&) = delete;

  void Read(OoChunkFile& file, OoDesign& design) {
    // Recorded before the chunk is looked for, so a test can see the format even when there is no
    // DESN.
    formatRead = file.GetFormatVersion();
    OoChunkEntry chunk;
    chunk.tag = OoChunkTag("DESN");
    // Without the chunk the design stays as it was, and nothing has been opened that would need
    // closing.
    if (!file.OpenChunk(chunk)) return;
    // Start values for leaves that a file may lack, as in the version 9 test, whose DESN holds
    // nothing but dfac.
    std::int16_t factors = 0;
    std::int16_t responses = 0;
    std::uint16_t runs = 0;
    file.ReadShort("dfac", factors);
    file.ReadShort("dres", responses);
    file.ReadUShort("drow", runs);
    design.SetSize(factors, responses);
    design.SetRunCount(runs);
    file.ReadString("cmnt", design.notes);
    file.CloseChunk();
  }
  bool Write(OoChunkFile& file, OoDesign& design) {
    formatWritten = file.GetFormatVersion();
    // Refuses before a chunk is opened and shows its own message, so the caller learns of it
    // through the false result alone. The format name in the text is fixed, which suits the test
    // that saves a .vq7 file.
    if (refuse) {
      QueueMessage(kMsgFileFormatUnsupported, "VQX7", "File was not saved.");
      ShowQueuedError();
      return false;
    }
    OpenParent(file, "DESN");
    file.WriteShort("dfac", static_cast<std::int16_t>(design.GetFactorCount(true)));
    // Thrown with DESN still open and dfac already written, so the save is interrupted with part
    // of its output produced.
    if (failHalfway) throw XFileError(XFileError::kWriteError);
    // Comes after the failHalfway check, so a test that wants the dictionary's length error has to
    // clear that flag first. The pointer is borrowed: the dictionary must outlive the save.
    if (dictionary != nullptr) WriteDictionaryChunk(file, "DICT", *dictionary);
    file.WriteShort("dres", static_cast<std::int16_t>(design.GetResponseCount()));
    file.WriteUShort("drow", static_cast<std::uint16_t>(design.GetRunCount()));
    file.WriteString("cmnt", design.notes);
    file.CloseChunk();
    return true;
  }

  OoDesignChunkCodec previous;
  // Format versions seen by the last Read and Write; 0 means that the function hasn't run.
  int formatRead = 0;
  int formatWritten = 0;
  bool refuse = false;
  bool failHalfway = false;
  // Written as the build parameters when set.
  const OoDictionary* dictionary = nullptr;
};

// The program's document holding a study of three numeric factors, one
// response and five runs, with the block column shown at width 60 and the
// factor and response widths 70, 80, 90 and 100; the current folder and the
// process-wide state come back afterwards.
class BinaryDesignFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    std::error_code error;
    // The overload with an error code doesn't throw when the current folder can't be found; the
    // temporary folder then serves as the one to return to.
    m_folder = std::filesystem::current_path(error);
    if (error) m_folder = std::filesystem::temp_directory_path();
    // Clears what an earlier test may have left before the study is built on the process-wide
    // document.
    Reset();
    OoDesign& design = GetDocument().GetDesign();
    testsupport::DesignBuilder(design).Numeric(3).Responses(1).Runs(5).Build();
    design.notes = "the open study";
    OoDesignColumnSettings& columns = GetDocument().GetColumnSettings();
    // Design id is shown without a width of its own and block with one, so a round trip covers
    // both cases.
    columns.shownKinds = {kColumnDesignId, kColumnBlock};
    columns.widths = {{kColumnBlock, 60}};
    columns.factorWidths = {70, 80, 90};
    columns.responseWidths = {100};
  }
  // Runs before the members are destroyed, so the working folder is back in place before the
  // temporary folder's destructor runs.
  void TearDown() override {
    Reset();
    std::filesystem::current_path(m_folder);
  }
  static void Reset() { document_test::ResetProgramDocument(); }
  // Joined as text with a forward slash, so that the name handed to the program and the name in
  // the expected message are the same string.
  std::filesystem::path Path(const std::string& name) const { return folder.Root().string() + "/" + name; }
  bool Save(const std::string& name) { return SaveDocumentFile(GetDocument(), OoFileName(Path(name).string())); }

  testsupport::TempConfigFolder folder{"vq10-binarydesign"};
  testsupport::MessageBoxRecorder boxes;
  testsupport::MainFrameRecorder frame;

 private:
  std::filesystem::path m_folder;
};

}  // namespace

TEST(BinaryDesignFileHeader, EightByteHeadersPutTheDesignAtOffset56) {
  const std::string bytes = WriteChunks([](OoChunkFile& file) {
    file.WriteFileHeader("VQX8", kBinaryFileVersion);
    // WriteChunks started the file with 12, so the 8 shows that WriteFileHeader chose the length
    // from the magic.
    EXPECT_EQ(file.GetHeaderLength(), 8);
    EXPECT_EQ(file.GetFormatVersion(), 8);
    OpenParent(file, "DESN");
    // The first close ends DESN, the second the file's own chunk, which WriteFileHeader left open.
    file.CloseChunk();
    file.CloseChunk();
  });
  // 8 (magic) + 8 (vers) + 4 leaves of 8 + 2 bytes = 56, then the empty DESN.
  ASSERT_EQ(bytes.size(), 64u);
  EXPECT_EQ(bytes.substr(0, 4), "VQX8");
  // A size word counts the whole chunk with its header: 56 bytes up to DESN plus its 8-byte header
  // make 64.
  EXPECT_EQ(WordAt(bytes, 4), 64u);
  EXPECT_EQ(bytes.substr(8, 4), "vers");
  // The 8-byte header of vers plus four leaves of 10 bytes: 8 + 40 = 48.
  EXPECT_EQ(WordAt(bytes, 12), 48u);
  EXPECT_EQ(bytes.substr(16, 4), "vmaj");
  // The leaf starts at 16 and its value follows the 8-byte header, at 24. The length is given to
  // std::string because the value holds a zero byte, which would otherwise end the text.
  EXPECT_EQ(bytes.substr(24, 2), std::string("\x0A\0", 2));
  // The leaves start at 16, 26, 36 and 46, so this is the third one, with its value at 44.
  EXPECT_EQ(bytes.substr(36, 4), "vrev");
  EXPECT_EQ(bytes.substr(44, 2), std::string("\x07\0", 2));
  EXPECT_EQ(bytes.substr(56, 4), "DESN");
}

TEST(BinaryDesignFileHeader, TwelveByteHeadersOfVqx6PutTheDesignAtOffset80) {
  const std::string bytes = WriteChunks(
      [](OoChunkFile& file) {
        file.WriteFileHeader("VQX6", kBinaryFileVersion);
        // Started with 8 this time, so the 12 again comes from WriteFileHeader and not from the
        // starting value.
        EXPECT_EQ(file.GetHeaderLength(), 12);
        EXPECT_EQ(file.GetFormatVersion(), 6);
        OpenParent(file, "DESN");
        file.CloseChunk();
        file.CloseChunk();
      },
      8);
  // 12 + 12 + 4 leaves of 12 + 2 bytes = 80.
  ASSERT_EQ(bytes.size(), 92u);
  EXPECT_EQ(WordAt(bytes, 4), 92u);
  // The third word of a 12-byte header is the type. It is 0 for a chunk that holds other chunks,
  // and 2 for the short leaf checked at offset 32.
  EXPECT_EQ(WordAt(bytes, 8), 0u);
  EXPECT_EQ(bytes.substr(12, 4), "vers");
  // 12 for the header of vers plus four leaves of 14 bytes: 12 + 56 = 68.
  EXPECT_EQ(WordAt(bytes, 16), 68u);
  // The first leaf starts at 24, after two 12-byte headers. Its size word is at 28 and its type at
  // 32; 12 + 2 bytes make the 14.
  EXPECT_EQ(WordAt(bytes, 28), 14u);
  EXPECT_EQ(WordAt(bytes, 32), 2u);
  EXPECT_EQ(bytes.substr(80, 4), "DESN");
}

TEST(BinaryDesignFileHeader, ReadingTakesTheFormatAndHeaderLengthFromTheFile) {
  // A "VQX7" file written with 12-byte headers (its third word is the leaf
  // type 0), and the same written as the program writes it.
  auto twelve = [](OoChunkFile& file) {
    // Opened by hand because WriteFileHeader would choose 8-byte headers for this magic. With two
    // version leaves left out, the expected version {7, 1, 0, 0} also shows that a missing part
    // reads as 0.
    OpenParent(file, "VQX7");
    OpenParent(file, "vers");
    file.WriteShort("vmaj", 7);
    file.WriteShort("vmin", 1);
    file.CloseChunk();
    file.CloseChunk();
  };
  // The format follows the magic except for VQX8 with major version 9, which gives 9. The header
  // length can't be told from the magic alone, as the two VQX7 cases show: one has 12-byte
  // headers, the other 8.
  const struct {
    std::string bytes;
    int headerLength;
    int format;
    OoVersion version;
  } cases[] = {
      {WriteChunks(twelve, 12), 12, 7, {7, 1, 0, 0}},
      {WriteChunks([](OoChunkFile& f) {
         f.WriteFileHeader("VQX7", {10, 0, 7, 0}), f.CloseChunk();
       }),
       8,
       7,
       {10, 0, 7, 0}},
      {WriteChunks([](OoChunkFile& f) {
         f.WriteFileHeader("VQX6", {6, 2, 0, 1}), f.CloseChunk();
       }),
       12,
       6,
       {6, 2, 0, 1}},
      {WriteChunks([](OoChunkFile& f) {
         f.WriteFileHeader("VQX8", {9, 1, 2, 3}), f.CloseChunk();
       }),
       8,
       9,
       {9, 1, 2, 3}},
      // "VQX5" keeps the first format version and 12-byte headers.
      {WriteChunks([](OoChunkFile& f) {
         f.WriteFileHeader("VQX5", {5, 0, 0, 0}), f.CloseChunk();
       }),
       12,
       2,
       {5, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    // Cleared for each case, so that a version left by the case before can't satisfy the check
    // below.
    OoFileVersion() = OoVersion{};
    ChunkReader reader(c.bytes);
    reader.file.ReadFileHeader("VQX8");
    EXPECT_EQ(reader.file.GetHeaderLength(), c.headerLength) << c.bytes.substr(0, 4);
    EXPECT_EQ(reader.file.GetFormatVersion(), c.format) << c.bytes.substr(0, 4);
    EXPECT_EQ(reader.file.GetFileVersion(), c.version) << c.bytes.substr(0, 4);
    EXPECT_EQ(OoFileVersion(), c.version) << c.bytes.substr(0, 4);
    // The file's own chunk stays open after the header is read, so the next chunk opened is one of
    // its children.
    EXPECT_EQ(reader.file.GetDepth(), 1);
  }
  // The version is process-wide and these tests have no fixture to reset it.
  OoFileVersion() = OoVersion{};
}

TEST(BinaryDesignFileHeader, WritingVersion9AsVqx8GivesFormat9) {
  WriteChunks([](OoChunkFile& file) {
    file.WriteFileHeader("VQX8", {9, 0, 0, 0});
    EXPECT_EQ(file.GetFormatVersion(), 9);
    file.CloseChunk();
  });
}

TEST(BinaryDesignFilePreferences, ShownKindsWidthsAndLists) {
  OoDesignColumnSettings settings;
  // Mixes kinds that have a code with two that have none, to show that the latter leave no gap or
  // placeholder in the stored lists.
  settings.shownKinds = {kColumnStdOrder, kColumnDesignId, kColumnBlock, kColumnComments, kColumnSubgroup};
  settings.widths = {{kColumnDesignId, 60}, {kColumnComments, 200}};
  settings.factorWidths = {70, 80};
  settings.responseWidths = {90};
  settings.chosen = true;
  const std::string bytes = WriteChunks(
      [&](OoChunkFile& file) {
        OpenParent(file, "VQX8");
        WritePreferenceChunk(file, settings);
        file.CloseChunk();
      },
      8);

  ChunkReader raw(bytes);
  // These bytes hold no version chunk and ReadFileHeader isn't called, so the reader has to be
  // told the length used for writing.
  raw.file.SetHeaderLength(8);
  OpenParent(raw.file, "VQX8");
  OpenParent(raw.file, "PREF");
  std::vector<std::int16_t> codes;
  std::vector<std::int16_t> widths;
  ASSERT_TRUE(raw.file.ReadShortArray("dsvc", codes));
  ASSERT_TRUE(raw.file.ReadShortArray("dsnc", widths));
  // Design id, block and notes have the codes 1, 3 and 5; standard order and
  // subgroup none. The block column has no stored width.
  EXPECT_EQ(codes, (std::vector<std::int16_t>{1, 3, 5}));
  // One list holds three runs of widths: one per stored kind in the order of the codes, with -1
  // for the block, then the factors' 70 and 80, then the response's 90.
  EXPECT_EQ(widths, (std::vector<std::int16_t>{60, -1, 200, 70, 80, 90}));

  // The reader splits the tail 70, 80, 90 by the counts it is given, factors first. Three factors
  // and two responses use up the tail on the factors and leave the responses empty; one factor and
  // two responses give 70 and then 80, 90.
  const struct {
    int factors;
    int responses;
    std::vector<int> factorWidths;
    std::vector<int> responseWidths;
  } cases[] = {
      {2, 1, {70, 80}, {90}},
      // Fewer widths than columns fill the lists' first entries.
      {3, 2, {70, 80, 90}, {}},
      {1, 2, {70}, {80, 90}},
  };
  for (const auto& c : cases) {
    ChunkReader reader(bytes);
    reader.file.SetHeaderLength(8);
    OpenParent(reader.file, "VQX8");
    OoDesignColumnSettings back;
    // Preset with values the file doesn't hold, so the checks below prove that reading replaces
    // the old settings instead of adding to them.
    back.chosen = true;
    back.widths[kColumnRunOrder] = 5;
    ReadPreferenceChunk(reader.file, "PREF", back, c.factors, c.responses, false);
    EXPECT_EQ(back.shownKinds, (std::set<OoDesignColumnKind>{kColumnDesignId, kColumnBlock, kColumnComments}));
    EXPECT_EQ(back.widths, (std::map<OoDesignColumnKind, int>{{kColumnDesignId, 60}, {kColumnComments, 200}}));
    EXPECT_EQ(std::vector<int>(back.factorWidths.begin(), back.factorWidths.end()), c.factorWidths) << c.factors;
    EXPECT_EQ(std::vector<int>(back.responseWidths.begin(), back.responseWidths.end()), c.responseWidths);
    EXPECT_FALSE(back.chosen);
    // PREF has been closed again and the outer chunk is still open, ready for the next sibling.
    EXPECT_EQ(reader.file.GetDepth(), 1);
  }
}

TEST(BinaryDesignFilePreferences, FactorAndResponseKindsAreWrittenNotRestoredAndBlocksShowTheirColumn) {
  OoDesignColumnSettings settings;
  settings.shownKinds = {kColumnRunOrder, kColumnFactor, kColumnResponse};
  const std::string bytes = WriteChunks([&](OoChunkFile& file) {
    OpenParent(file, "VQX6");
    WritePreferenceChunk(file, settings);
    file.CloseChunk();
  });
  ChunkReader raw(bytes);
  OpenParent(raw.file, "VQX6");
  OpenParent(raw.file, "PREF");
  std::vector<std::int16_t> codes;
  raw.file.ReadShortArray("dsvc", codes);
  // Factor and response have the codes 6 and 7 in the file, yet the reading below brings back the
  // run order alone.
  EXPECT_EQ(codes, (std::vector<std::int16_t>{2, 6, 7}));

  for (const bool blocks : {false, true}) {
    ChunkReader reader(bytes);
    OpenParent(reader.file, "VQX6");
    OoDesignColumnSettings back;
    // The last argument says whether the design has blocks. When it is true the block column is
    // shown although its code isn't stored.
    ReadPreferenceChunk(reader.file, "PREF", back, 0, 0, blocks);
    std::set<OoDesignColumnKind> expected{kColumnRunOrder};
    if (blocks) expected.insert(kColumnBlock);
    EXPECT_EQ(back.shownKinds, expected) << blocks;
  }
}

// The kinds without a code come back as the design's defaults say: a
// split-plot study's Std and Group, a design without standard order
// neither; the stored kinds stay as stored.
TEST(BinaryDesignFilePreferences, KindsWithoutACodeFollowTheDesignsDefaults) {
  OoDesignColumnSettings settings;
  settings.shownKinds = {kColumnStdOrder, kColumnGroup, kColumnRunOrder, kColumnComments};
  const std::string bytes = WriteChunks(
      [&](OoChunkFile& file) {
        OpenParent(file, "VQX8");
        WritePreferenceChunk(file, settings);
        file.CloseChunk();
      },
      8);
  // The file stores run order and comments, so both appear in each result. Std was shown when the
  // file was written, but the second case drops it because the defaults lack it. Design id in the
  // third case has a code and wasn't stored, so the defaults can't bring it back.
  const struct {
    std::set<OoDesignColumnKind> defaults;
    std::set<OoDesignColumnKind> shown;
  } cases[] = {
      {{kColumnStdOrder, kColumnGroup, kColumnRunOrder},
       {kColumnStdOrder, kColumnGroup, kColumnRunOrder, kColumnComments}},
      {{kColumnRunOrder}, {kColumnRunOrder, kColumnComments}},
      {{kColumnBuildType, kColumnRowStatus, kColumnSubgroup, kColumnDesignId},
       {kColumnBuildType, kColumnRowStatus, kColumnSubgroup, kColumnRunOrder, kColumnComments}},
  };
  for (const auto& c : cases) {
    ChunkReader reader(bytes);
    reader.file.SetHeaderLength(8);
    OpenParent(reader.file, "VQX8");
    OoDesignColumnSettings back;
    ReadPreferenceChunk(reader.file, "PREF", back, 0, 0, false, c.defaults);
    EXPECT_EQ(back.shownKinds, c.shown);
  }
  // Without the chunk nothing is shown: the run sheet makes its defaults.
  const std::string none = WriteChunks(
      [](OoChunkFile& file) {
        OpenParent(file, "VQX8");
        file.CloseChunk();
      },
      8);
  ChunkReader reader(none);
  reader.file.SetHeaderLength(8);
  OpenParent(reader.file, "VQX8");
  OoDesignColumnSettings back;
  // The default Std isn't applied here: defaults only complete a chunk that was found.
  ReadPreferenceChunk(reader.file, "PREF", back, 0, 0, false, {kColumnStdOrder});
  EXPECT_TRUE(back.shownKinds.empty());
}

TEST(BinaryDesignFilePreferences, OneArrayAloneRestoresNothing) {
  const std::string bytes = WriteChunks([](OoChunkFile& file) {
    OpenParent(file, "VQX8");
    OpenParent(file, "PREF");
    // Codes without the matching width array dsnc.
    file.WriteShortArray("dsvc", {1, 3});
    file.CloseChunk();
    file.WriteShort("next", 4);
    file.CloseChunk();
  });
  ChunkReader reader(bytes);
  OpenParent(reader.file, "VQX8");
  OoDesignColumnSettings back;
  // A leftover kind that must be gone afterwards. Blocks are passed as true as well, and still no
  // block column is added.
  back.shownKinds = {kColumnNone};
  ReadPreferenceChunk(reader.file, "PREF", back, 0, 0, true);
  EXPECT_TRUE(back.shownKinds.empty());
  // PREF was closed: the sibling after it is found.
  std::int16_t next = 0;
  EXPECT_TRUE(reader.file.ReadShort("next", next));
  EXPECT_EQ(next, 4);
}

TEST(BinaryDesignFileDictionary, EntriesAsTextInTheDictionarysOrder) {
  OoDictionary dictionary;
  // Set in the order b, a, c and read back as a, b, c, so the stored order is that of the keys and
  // not of the insertion.
  dictionary.SetValue("b", OoValue(std::int32_t{5}));
  dictionary.SetValue("a", OoValue(2.5));
  dictionary.SetValue("c", OoValue("text"));
  dictionary.SetValue("d", OoValue(123456789.0));  // "%G": six digits, 1.23457E+08
  dictionary.SetValue("e", OoValue(1e-7));         // 1E-07
  const std::string bytes = WriteChunks([&](OoChunkFile& file) { WriteDictionaryChunk(file, "DICT", dictionary); }, 8);

  ChunkReader raw(bytes);
  raw.file.SetHeaderLength(8);
  OpenParent(raw.file, "DICT");
  std::int16_t size = 0;
  raw.file.ReadShort("size", size);
  EXPECT_EQ(size, 5);
  const char* const keys[] = {"a", "b", "c", "d", "e"};
  const char* const values[] = {"2.5", "5", "text", "1.23457E+08", "1E-07"};
  for (int i = 0; i < 5; ++i) {
    std::string key;
    std::string value;
    // The names are a letter and a three-digit index, K000 with V000 and so on; the fixed "00" is
    // right for the five entries here.
    raw.file.ReadString(("K00" + std::to_string(i)).c_str(), key);
    raw.file.ReadString(("V00" + std::to_string(i)).c_str(), value);
    EXPECT_EQ(key, keys[i]);
    EXPECT_EQ(value, values[i]);
  }

  ChunkReader reader(bytes);
  reader.file.SetHeaderLength(8);
  OoDictionary back;
  ReadDictionaryChunk(reader.file, "DICT", back);
  ASSERT_EQ(back.GetCount(), 5);
  for (int i = 0; i < 5; ++i) {
    OoValue value;
    ASSERT_TRUE(back.GetValue(keys[i], value));
    // The file keeps text alone, so numbers don't regain their kind: the integer 5 returns as the
    // text "5", and 123456789 as "1.23457E+08" with its last digits lost.
    EXPECT_EQ(value.Kind(), kValueText);
    EXPECT_EQ(value.Text(), values[i]);
  }
}

TEST(BinaryDesignFileDictionary, EmptyAndTooLargeDictionaries) {
  const std::string empty =
      WriteChunks([](OoChunkFile& file) { WriteDictionaryChunk(file, "DICT", OoDictionary()); }, 8);
  // "DICT" with one leaf: "size", 8 + 2 bytes, holding 0.
  EXPECT_EQ(empty, std::string("DICT\x12\0\0\0size\x0A\0\0\0\0\0", 18));

  OoDictionary large;
  // One entry more than the largest 16-bit signed count, 32767.
  for (int i = 0; i < 32768; ++i) large.SetValue("key" + std::to_string(i), OoValue(std::int32_t{i}));
  const std::string nothing = WriteChunks([&](OoChunkFile& file) {
    // Caught inside the writer, so that WriteChunks still returns its bytes and the test can see
    // that the error came before anything was written.
    try {
      WriteDictionaryChunk(file, "DICT", large);
      ADD_FAILURE() << "no length error";
    } catch (const std::length_error& e) {
      EXPECT_STREQ(e.what(), "Model is too large.");
    }
  });
  EXPECT_TRUE(nothing.empty());
}

// A count the chunk has no room for is refused before any entry is looked
// for: each entry takes two leaves of at least a header each.
TEST(BinaryDesignFileDictionary, ACountBeyondTheChunksRoomIsAReadError) {
  OoDictionary dictionary;
  dictionary.SetValue("a", OoValue("1"));
  dictionary.SetValue("b", OoValue("2"));
  const std::string bytes = WriteChunks([&](OoChunkFile& file) { WriteDictionaryChunk(file, "DICT", dictionary); }, 8);
  // "DICT" (8) + "size" leaf (8 + 2) + four text leaves "a", "b", "1", "2":
  // 62 bytes, room for (62 - 8) / 8 = 6 leaves, so at most two entries.
  ASSERT_EQ(bytes.size(), 62U);
  // The count follows the 8-byte header of its leaf, so this is the offset of its low byte.
  const std::size_t sizeValue = bytes.find("size") + 8;
  struct Case {
    std::int16_t count;
    bool refused;
    int entries;
  };
  // Three entries would need six leaves beside the size leaf, but after that leaf 44 bytes remain,
  // room for five headers. So 3 is the smallest refused count. A count below the real one reads
  // that many entries, and -1 reads as none without an error.
  for (const Case& c : {Case{2, false, 2}, Case{1, false, 1}, Case{0, false, 0}, Case{-1, false, 0}, Case{3, true, 0},
                        Case{32767, true, 0}}) {
    std::string damaged = bytes;
    // Patches the two bytes low byte first. The cast to unsigned comes before the shift so that -1
    // becomes FF FF.
    damaged[sizeValue] = static_cast<char>(static_cast<std::uint16_t>(c.count) & 0xFF);
    damaged[sizeValue + 1] = static_cast<char>(static_cast<std::uint16_t>(c.count) >> 8);
    ChunkReader reader(damaged);
    reader.file.SetHeaderLength(8);
    OoDictionary back;
    int code = 0;
    try {
      ReadDictionaryChunk(reader.file, "DICT", back);
    } catch (const XFileError& error) {
      code = error.GetCode();
    }
    EXPECT_EQ(code, c.refused ? XFileError::kReadError : 0) << "count " << c.count;
    // A refused count leaves the dictionary empty, not partly filled.
    EXPECT_EQ(back.GetCount(), c.entries) << "count " << c.count;
  }
}

TEST_F(BinaryDesignFiles, WithoutTheDesignChunkBinaryFilesAreRefused) {
  // An empty codec stands for a program without the design chunk; the call returns the installed
  // one, kept for the end of the test.
  const OoDesignChunkCodec installed = SetDesignChunkCodec({});
  const std::string old = "the file before the save";
  testsupport::WriteFileBytes(Path("out.vq8"), old);
  EXPECT_FALSE(Save("out.vq8"));
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Failed to save " + Path("out.vq8").string()});
  EXPECT_EQ(testsupport::ReadFileBytes(Path("out.vq8")), old);

  // The first 16 bytes of a VQX8 file, with the sizes 64 and 48 of a file and its vers chunk. That
  // is enough for the file to be taken as binary and refused for the missing codec.
  testsupport::WriteFileBytes(Path("in.vq8"), std::string("VQX8\x40\0\0\0vers\x30\0\0\0", 16));
  boxes.Clear();
  EXPECT_FALSE(LoadDocumentFile(GetDocument(), OoFileName(Path("in.vq8").string()), 0));
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Can't read " + Path("in.vq8").string() +
                                                    ". Binary design files are not available yet."});
  EXPECT_EQ(GetDocument().GetDesign().notes, "the open study");
  // The checks above are EXPECTs, so a failed one still reaches this line and later tests get
  // their codec back.
  SetDesignChunkCodec(installed);
}

TEST_F(BinaryDesignFiles, FormatByExtension) {
  TestCodec codec;
  // The extension is matched without regard to case. The .vq6 and .vq7 names choose their own
  // formats; no extension, .vq5 and .vqp end up as VQX8.
  const struct {
    const char* name;
    const char* magic;
    int format;
    std::size_t design;  // offset of "DESN"
  } cases[] = {
      {"out.vq8", "VQX8", 8, 56}, {"RUN.VQ7", "VQX7", 7, 56}, {"run", "VQX8", 8, 56},
      {"out.vq6", "VQX6", 6, 80}, {"out.vq5", "VQX8", 8, 56}, {"out.vqp", "VQX8", 8, 56},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(Save(c.name)) << c.name;
    const std::string bytes = testsupport::ReadFileBytes(Path(c.name));
    EXPECT_EQ(bytes.substr(0, 4), c.magic) << c.name;
    // The outermost chunk's size is the file's length, which shows that it was closed and its size
    // filled in.
    EXPECT_EQ(WordAt(bytes, 4), bytes.size()) << c.name;
    EXPECT_EQ(bytes.substr(c.design, 4), "DESN") << c.name;
    EXPECT_EQ(codec.formatWritten, c.format) << c.name;
  }
  EXPECT_TRUE(boxes.Ids().empty());
  // The exact list shows that no extension was added to "run" and that no working file stayed
  // behind.
  EXPECT_EQ(testsupport::FileNamesIn(folder.Root().string()),
            (std::vector<std::string>{"RUN.VQ7", "out.vq5", "out.vq6", "out.vq8", "out.vqp", "run"}));
}

TEST_F(BinaryDesignFiles, Vqx6WithMixtureGroupsIsWrittenAsVqx8) {
  TestCodec codec;
  OoMixtureGroup group;
  group.components = {0};
  GetDocument().GetDesign().GetMixtureGroups() = {group, group};
  // The save succeeds in spite of the message: the change of format is a notice, not a failure.
  ASSERT_TRUE(Save("mix.vq6"));
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"This design type is not supported with the VQ6 file format. File "
                                                    "was saved in the most recent format."});
  EXPECT_EQ(testsupport::ReadFileBytes(Path("mix.vq6")).substr(0, 4), "VQX8");
  // The type is found from the content, so the .vq6 name doesn't mislead a later open.
  EXPECT_EQ(DetectFileType(OoFileName(Path("mix.vq6").string())), kFileVqx8);
}

TEST_F(BinaryDesignFiles, SavedFileOpensWithItsDesignAndColumns) {
  TestCodec codec;
  ASSERT_TRUE(Save("study.vq8"));
  OoDocument& document = GetDocument();
  OoDesign& design = document.GetDesign();
  // Changed after the save, so that the values checked below can have come from the file alone.
  design.notes = "changed";
  ResetViewColumnSettings(document.GetColumnSettings());

  ASSERT_TRUE(LoadDocumentFile(document, OoFileName(Path("study.vq8").string()), 0));
  EXPECT_TRUE(boxes.Ids().empty());
  EXPECT_EQ(codec.formatRead, 8);
  EXPECT_EQ(OoFileVersion(), (OoVersion{10, 0, 7, 0}));
  EXPECT_EQ(design.notes, "the open study");
  EXPECT_EQ(design.GetFactorCount(true), 3);
  EXPECT_EQ(design.GetResponseCount(), 1);
  EXPECT_EQ(design.GetRunCount(), 5);
  EXPECT_EQ(document.GetFileName().GetPath(), Path("study.vq8").string());
  // One empty analysis per response until the analyses are rebuilt.
  ASSERT_EQ(document.GetAnalysisCount(), 1);
  EXPECT_EQ(document.GetAnalysis(0), nullptr);
  const OoDesignColumnSettings& columns = document.GetColumnSettings();
  // The stored kinds, and Std, which the file keeps no code for, as the
  // design shows it by default.
  EXPECT_EQ(columns.shownKinds, (std::set<OoDesignColumnKind>{kColumnStdOrder, kColumnDesignId, kColumnBlock}));
  // Design id was stored with the width -1 and so gets no entry in the map.
  EXPECT_EQ(columns.widths, (std::map<OoDesignColumnKind, int>{{kColumnBlock, 60}}));
  EXPECT_EQ(std::vector<int>(columns.factorWidths.begin(), columns.factorWidths.end()), (std::vector<int>{70, 80, 90}));
  EXPECT_EQ(std::vector<int>(columns.responseWidths.begin(), columns.responseWidths.end()), std::vector<int>{100});
}

TEST_F(BinaryDesignFiles, MajorVersion9ReadsWithFormat9WithoutAMessage) {
  TestCodec codec;
  const std::string bytes = WriteChunks(
      [](OoChunkFile& file) {
        file.WriteFileHeader("VQX8", {9, 0, 0, 0});
        OpenParent(file, "DESN");
        // The one leaf the design chunk holds. The file has no PREF chunk either, and it still
        // opens without a message.
        file.WriteShort("dfac", 2);
        file.CloseChunk();
        file.CloseChunk();
      },
      8);
  testsupport::WriteFileBytes(Path("nine.vq8"), bytes);
  ASSERT_TRUE(OpenDocument(Path("nine.vq8").string()));
  EXPECT_EQ(codec.formatRead, 9);
  EXPECT_TRUE(boxes.Ids().empty());
  EXPECT_EQ(GetDocument().GetDesign().GetFactorCount(true), 2);
}

TEST_F(BinaryDesignFiles, FileCutShortAfterItsHeaderLeavesTheStudy) {
  TestCodec codec;
  ASSERT_TRUE(Save("study.vq8"));
  const std::string bytes = testsupport::ReadFileBytes(Path("study.vq8"));
  // The file header ends at 56, so 60 bytes keep the tag DESN but not its size word. Reading gets
  // past the header and fails inside the design.
  testsupport::WriteFileBytes(Path("cut.vq8"), bytes.substr(0, 60));
  // A copy, not a reference, since the failed open works on the same document.
  const OoDesignColumnSettings columns = GetDocument().GetColumnSettings();

  EXPECT_FALSE(OpenDocument(Path("cut.vq8").string()));
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Can't read " + Path("cut.vq8").string() + ". " +
                                                    GetFileErrorText(XFileError::kReadError)});
  EXPECT_EQ(GetDocument().GetDesign().notes, "the open study");
  EXPECT_EQ(GetDocument().GetDesign().GetRunCount(), 5);
  EXPECT_EQ(GetDocument().GetColumnSettings().shownKinds, columns.shownKinds);
  EXPECT_EQ(GetDocument().GetColumnSettings().widths, columns.widths);
  // The header had been read before the failure, yet its version isn't left behind.
  EXPECT_EQ(OoFileVersion(), OoVersion{});
}

TEST_F(BinaryDesignFiles, RefusedOrFailedBinarySaveLeavesTheTarget) {
  TestCodec codec;
  const std::string old = "the file before the save";
  testsupport::WriteFileBytes(Path("out.vq7"), old);
  // The folder's content before the saves; comparing it after each failure shows that no partly
  // written file remains.
  const std::vector<std::string> files = testsupport::FileNamesIn(folder.Root().string());

  codec.refuse = true;
  EXPECT_FALSE(Save("out.vq7"));
  // One message, the codec's own: the save adds no general failure text after a refusal.
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"This design type is not supported with the VQX7 file format. "
                                                    "File was not saved."});
  EXPECT_EQ(testsupport::ReadFileBytes(Path("out.vq7")), old);
  EXPECT_EQ(testsupport::FileNamesIn(folder.Root().string()), files);

  codec.refuse = false;
  codec.failHalfway = true;
  boxes.Clear();
  EXPECT_FALSE(Save("out.vq7"));
  // A write error thrown by the codec becomes a message with the file's name and the error's text,
  // and Save returns false.
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Can't write to " + Path("out.vq7").string() + ". " +
                                                    GetFileErrorText(XFileError::kWriteError)});
  EXPECT_EQ(testsupport::ReadFileBytes(Path("out.vq7")), old);
  EXPECT_EQ(testsupport::FileNamesIn(folder.Root().string()), files);

  // Build parameters too many to store: the length error passes on.
  codec.failHalfway = false;
  OoDictionary large;
  for (int i = 0; i < 32768; ++i) large.SetValue("k" + std::to_string(i), OoValue(std::int32_t{i}));
  codec.dictionary = &large;
  boxes.Clear();
  // Unlike a file error, this one isn't turned into a message but reaches the caller. The target
  // and the folder must be unchanged on this path too.
  EXPECT_THROW(Save("out.vq7"), std::length_error);
  EXPECT_TRUE(boxes.Ids().empty());
  EXPECT_EQ(testsupport::ReadFileBytes(Path("out.vq7")), old);
  EXPECT_EQ(testsupport::FileNamesIn(folder.Root().string()), files);
}
