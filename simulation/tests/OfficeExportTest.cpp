// The Word and PowerPoint exports: busy refusal, the documents' content,
// the files they go to and the soundness of every package.
#include "simulation/OfficeExport.h"

#include "document/study/OoDocument.h"
#include "drawing/export/Clipboard.h"
#include "drawing/export/OoMetafilePicture.h"
#include "foundation/io/ClipboardStore.h"
#include "foundation/text/MessageIds.h"
#include "foundation/runtime/WindowThread.h"
#include "simulation/OfficePackage.h"
#include "simulation/tests/OfficeTestReports.h"
#include "testsupport/FileContents.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/ScopedClipboard.h"
#include "testsupport/StatusTextRecorder.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <unistd.h>

#include <cairo.h>

#include <condition_variable>
#include <filesystem>
#include <map>
#include <set>
#include <mutex>
#include <thread>

namespace {

namespace fs = std::filesystem;

// A recorded picture of width × height device pixels: a red left half.
std::shared_ptr<OoMetafilePicture> MakePicture(int width, int height) {
  // The extents bound the recording to the device rectangle from 0,0 to width,height, the same
  // rectangle given as the picture's bounds below.
  cairo_rectangle_t extents{0, 0, static_cast<double>(width), static_cast<double>(height)};
  cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents);
  cairo_t* context = cairo_create(recording);
  cairo_set_source_rgb(context, 1, 0, 0);
  // Only the left half is painted: at width 400 the red runs from x = 0 to 200, and the right half
  // stays transparent because the surface has colour and alpha. Dividing by 2.0 keeps the half
  // exact for odd widths.
  cairo_rectangle(context, 0, 0, width / 2.0, height);
  cairo_fill(context);
  // The context holds its own reference to the surface, so destroying it leaves the recording
  // alive for the picture. The surface itself is not destroyed here, since its handle is passed
  // on.
  cairo_destroy(context);
  auto picture = std::make_shared<OoMetafilePicture>();
  picture->SetHandle(recording, true);
  picture->SetBounds(OoRect{0, 0, width, height});
  return picture;
}

// Replaces whatever the clipboard store holds with one picture. The store has to be open while it
// is emptied and filled, and closed again before others use it. A failed ASSERT returns from this
// helper only, so the calling test would carry on.
void PutPicture(int width, int height) {
  ASSERT_TRUE(OpenClipboardStore());
  EmptyClipboardStore();
  SetClipboardPicture(MakePicture(width, height));
  CloseClipboardStore();
}

// Same open, empty, set, close sequence as PutPicture, but leaves the HTML flavour as the only
// content.
void PutHtml(const std::string& html) {
  ASSERT_TRUE(OpenClipboardStore());
  EmptyClipboardStore();
  SetClipboardFormat("HTML Format", html);
  CloseClipboardStore();
}

// Reads the whole package from disk and indexes its parts by name. If a name occurred twice, the
// later part would replace the earlier one, so the map cannot show duplicates.
std::map<std::string, std::string> PartsOf(const std::string& path) {
  std::map<std::string, std::string> parts;
  for (auto& part : ReadOfficePackage(testsupport::ReadFileBytes(path))) parts[part.name] = part.data;
  return parts;
}

pugi::xml_document ParseXml(const std::string& text) {
  pugi::xml_document document;
  // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value. A
  // malformed text marks the test as failed, and the caller then works on whatever was parsed.
  // Nodes taken from the result are valid only while the document lives, so callers keep it in a
  // local variable.
  EXPECT_TRUE(document.load_string(text.c_str()));
  return document;
}

// The texts of the a:tbl cells of a slide, merged cells left out.
std::vector<std::vector<std::vector<std::string>>> SlideTables(const std::string& slideXml) {
  // Indexed as table, row, cell. A slide without a table gives an empty outer vector, which is how
  // picture slides are told from table slides.
  std::vector<std::vector<std::vector<std::string>>> tables;
  const auto document = ParseXml(slideXml);
  for (const auto& found : document.select_nodes("//a:tbl")) {
    tables.emplace_back();
    for (const auto& row : found.node().children("a:tr")) {
      tables.back().emplace_back();
      for (const auto& cell : row.children("a:tc")) {
        // The mere presence of hMerge marks a cell covered by the one to its left; its value is
        // not looked at. A cell spanning two columns therefore gives one text, not a text and an
        // empty string.
        if (cell.attribute("hMerge")) continue;
        std::string text;
        // A cell's text may be split over several runs, so they are joined in document order.
        for (const auto& t : cell.select_nodes(".//a:t")) text += t.node().child_value();
        tables.back().back().push_back(text);
      }
    }
  }
  return tables;
}

// Every part named in [Content_Types].xml, every relationship's target
// present, every XML part well formed.
void ExpectSoundPackage(const std::string& path) {
  // Checks the package in both directions: from the content types to the parts, and from each part
  // to its content type and its relationship targets. Returns early only when the content types
  // part is absent, because at() below would throw.
  const auto parts = PartsOf(path);
  ASSERT_TRUE(parts.count("[Content_Types].xml"));
  const auto types = ParseXml(parts.at("[Content_Types].xml"));
  std::set<std::string> defaults;
  std::set<std::string> overrides;
  for (const auto& d : types.child("Types").children("Default")) defaults.insert(d.attribute("Extension").value());
  for (const auto& o : types.child("Types").children("Override")) overrides.insert(o.attribute("PartName").value());
  // Part names in the content types start with a slash while the package's names do not:
  // "/word/document.xml" is looked up as "word/document.xml".
  for (const auto& o : overrides) EXPECT_TRUE(parts.count(o.substr(1))) << path << ": " << o;
  for (const auto& [name, data] : parts) {
    // The content types part describes the others and has no entry for itself; it was already
    // parsed above.
    if (name == "[Content_Types].xml") continue;
    // "_rels/.rels" counts as of extension "rels".
    const std::string extension = name.substr(name.rfind('.') + 1);
    // An override for the exact name or a default for the extension is enough. For a name without
    // a dot, rfind gives npos, npos + 1 wraps to 0, and the whole name is taken as the extension.
    EXPECT_TRUE(overrides.count("/" + name) || defaults.count(extension)) << name;
    if (extension == "xml" || extension == "rels") {
      // Parsed here rather than through ParseXml so that a failure names the part.
      pugi::xml_document document;
      EXPECT_TRUE(document.load_string(data.c_str())) << name;
    }
    if (extension != "rels") continue;
    // "word/_rels/document.xml.rels" speaks for "word/document.xml".
    const fs::path source = fs::path(name).parent_path().parent_path();
    const auto rels = ParseXml(data);
    for (const auto& r : rels.child("Relationships").children("Relationship")) {
      // Targets are relative to the folder of the source part, so "../media/image1.png" from
      // "ppt/slides" becomes "ppt/media/image1.png". For "_rels/.rels" the source folder is empty
      // and targets count from the package root. Each target is expected inside the package, so a
      // link to an outside address would fail this check.
      const std::string target = (source / r.attribute("Target").value()).lexically_normal().generic_string();
      EXPECT_TRUE(parts.count(target)) << name << " -> " << target;
    }
  }
}

class OfficeExportTest : public ::testing::Test {
 protected:
  // The process id keeps test programs running side by side apart. Tests within one process share
  // the name, so the folder is emptied before use as well as afterwards.
  OfficeExportTest() : folder(fs::temp_directory_path() / ("vq10-office-" + std::to_string(::getpid()))) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    // Exports remember the document they wrote and add to it next time. Without forgetting, a test
    // could depend on what an earlier one had exported.
    office::ForgetOfficeDocuments();
  }
  // The destructor's body runs before the members are destroyed, so a background export still
  // finds the clipboard and the message recorder in place. Waiting comes first, because an export
  // may still be writing into the folder about to be removed.
  ~OfficeExportTest() override {
    office::WaitForOfficeExports();
    office::ForgetOfficeDocuments();
    fs::remove_all(folder);
  }

  // Leaves the picture unset, so with the default html the input holds nothing to export. Tests
  // use that for the failure messages.
  office::OoOfficeExportInput Input(int command, std::string html = {}) const {
    office::OoOfficeExportInput input;
    input.command = command;
    input.html = std::move(html);
    input.folder = folder.string();
    input.baseName = "study";
    return input;
  }
  office::OoOfficeExportInput PictureInput(int command, int width, int height) const {
    auto input = Input(command);
    // The picture is rendered before the export starts; the input carries the finished image, not
    // the recording.
    input.picture = RenderOfficePicture(*MakePicture(width, height));
    return input;
  }
  std::string Path(const std::string& name) const { return (folder / name).string(); }

  fs::path folder;
  testsupport::ScopedClipboard clipboard;
  testsupport::MessageBoxRecorder boxes;
};

// Holds the first export inside its write by means of the seam, so the overlap does not depend on
// timing. The seam's function refers to this test's local variables, so the previous one is put
// back before they go out of scope.
TEST_F(OfficeExportTest, ASecondExportIsRefusedWhileOneWritesAndTheCountComesBack) {
  std::mutex mutex;
  std::condition_variable changed;
  bool entered = false;
  bool released = false;
  const auto previous = office::SetOfficeExportWriteSeam([&] {
    std::unique_lock lock(mutex);
    // If the second export were wrongly let through, it would return here and the expectations
    // would fail, instead of the test hanging.
    if (entered) return;  // only the first writer waits
    entered = true;
    changed.notify_all();
    // Waiting gives up the mutex, so the test thread can see that the writer has entered and later
    // set released.
    changed.wait(lock, [&] { return released; });
  });
  // RunOfficeExport writes on the thread that calls it, so the export that is to block needs a
  // thread of its own.
  std::thread first([&] { office::RunOfficeExport(PictureInput(office::kExportPictureToWord, 40, 30)); });
  {
    std::unique_lock lock(mutex);
    // The count is only certain to be 1 once the writer has reached the seam. The predicate also
    // covers a notification sent before this wait began.
    changed.wait(lock, [&] { return entered; });
  }
  EXPECT_EQ(office::GetOfficeExportCount(), 1);
  office::RunOfficeExport(PictureInput(office::kExportPictureToWord, 40, 30));
  EXPECT_EQ(boxes.Ids(), (std::vector<int>{kMsgExportFailed}));
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{std::string("Export Failed: ") + office::kExportPendingText}));
  // The refused export left the running one's count alone.
  EXPECT_EQ(office::GetOfficeExportCount(), 1);
  {
    // The flag is changed under the mutex so that the writer cannot miss it between testing the
    // predicate and going to sleep.
    std::lock_guard lock(mutex);
    released = true;
  }
  changed.notify_all();
  first.join();
  office::SetOfficeExportWriteSeam(previous);
  EXPECT_EQ(office::GetOfficeExportCount(), 0);
  // A third export after the first has ended is accepted: the number of messages stays at one, the
  // refusal from before.
  office::RunOfficeExport(PictureInput(office::kExportPictureToWord, 40, 30));
  EXPECT_EQ(boxes.Ids().size(), 1u);
  // Both written pictures went into the one document.
  const auto parts = PartsOf(Path("study.docx"));
  EXPECT_TRUE(parts.count("word/media/image1.png"));
  EXPECT_TRUE(parts.count("word/media/image2.png"));
}

TEST_F(OfficeExportTest, ThreeTablesBecomeThreeSlidesAfterTwoPictureSlides) {
  const std::string html = officetest::ThreeTablesClipboardHtml();
  PutHtml(html);
  // The study's folder is the working folder when the study has no file.
  const fs::path working = fs::current_path();
  // The current folder belongs to the whole process. It is put back only after the background
  // export has been waited for, since that export writes there too.
  fs::current_path(folder);
  auto picture = PictureInput(office::kExportPictureToPowerPoint, 400, 300);
  picture.folder.clear();
  // The same name that StartOfficeExport uses for a study without a file, so the tables land
  // behind the two pictures in one presentation.
  picture.baseName = "Untitled";
  office::RunOfficeExport(picture);
  office::RunOfficeExport(picture);
  // The premise of this test: with a file name set, the started export would go to another folder.
  ASSERT_TRUE(GetDocument().GetFileName().GetPath().empty());
  // Unlike RunOfficeExport, this is given only the command, so the tables come from the clipboard.
  // True means that it was started; the file may be read only after the wait.
  EXPECT_TRUE(office::StartOfficeExport(office::kExportTablesToPowerPoint));
  office::WaitForOfficeExports();
  fs::current_path(working);
  EXPECT_TRUE(boxes.Ids().empty());
  // The export reads the clipboard's HTML and leaves it as it was.
  EXPECT_EQ(GetClipboardHtml(), html);
  const auto parts = PartsOf(Path("Untitled.pptx"));
  for (int slide = 1; slide <= 2; ++slide)
    EXPECT_TRUE(SlideTables(parts.at("ppt/slides/slide" + std::to_string(slide) + ".xml")).empty());
  for (int t = 1; t <= 3; ++t) {
    // Slides 1 and 2 hold pictures, so table t is on slide t + 2: tables 1 to 3 on slides 3 to 5,
    // and no slide 6. A missing slide makes at() throw, which fails the test.
    const auto tables = SlideTables(parts.at("ppt/slides/slide" + std::to_string(t + 2) + ".xml"));
    ASSERT_EQ(tables.size(), 1u) << t;
    EXPECT_EQ(tables[0], officetest::ExpectedCells(t));
  }
  EXPECT_FALSE(parts.count("ppt/slides/slide6.xml"));
  ExpectSoundPackage(Path("Untitled.pptx"));
}

TEST_F(OfficeExportTest, APictureSlideIsFittedAndCentred) {
  office::RunOfficeExport(PictureInput(office::kExportPictureToPowerPoint, 400, 300));
  const auto slide = ParseXml(PartsOf(Path("study.pptx")).at("ppt/slides/slide1.xml"));
  const auto xfrm = slide.select_node("//p:pic/p:spPr/a:xfrm").node();
  // 800 × 600 pixels into 10515600 × 4351338: the height binds, so
  // cy = 4351338, cx = 4351338 · 4/3 = 5801784, x = 838200 + (10515600 -
  // 5801784)/2 = 3195108, y = 1825625.
  EXPECT_EQ(xfrm.child("a:ext").attribute("cx").as_llong(), 5801784);
  EXPECT_EQ(xfrm.child("a:ext").attribute("cy").as_llong(), 4351338);
  EXPECT_EQ(xfrm.child("a:off").attribute("x").as_llong(), 3195108);
  EXPECT_EQ(xfrm.child("a:off").attribute("y").as_llong(), 1825625);
  const auto presentation = ParseXml(PartsOf(Path("study.pptx")).at("ppt/presentation.xml"));
  // The slide is 12192000 wide, which is 838200 + 10515600 + 838200, so the area the picture is
  // fitted into has equal margins left and right.
  EXPECT_EQ(presentation.select_node("//p:sldSz").node().attribute("cx").as_llong(), 12192000);
  EXPECT_EQ(presentation.select_node("//p:sldSz").node().attribute("cy").as_llong(), 6858000);
}

TEST_F(OfficeExportTest, TablesToWordTwiceGoIntoOneDocumentInOrder) {
  const std::string first =
      "<html><head></head><body><p>First</p><table><tbody><tr><td colspan =\"2\">wide</td></tr>"
      "<tr><td>a</td><td>b</td></tr></tbody></table></body></html>";
  const std::string second = "<html><head></head><body><p>Second</p></body></html>";
  testsupport::StatusTextRecorder status;
  std::vector<std::string> opened;
  // The hook collects paths into a local vector, so the previous hook is restored straight after
  // the two exports.
  const auto previous = office::SetOfficeFileWrittenHook([&](const std::string& path) { opened.push_back(path); });
  office::RunOfficeExport(Input(office::kExportTablesToWord, first));
  office::RunOfficeExport(Input(office::kExportTablesToWord, second));
  office::SetOfficeFileWrittenHook(previous);
  EXPECT_TRUE(boxes.Ids().empty());
  // Each export tells where it went and offers the file to be opened.
  EXPECT_EQ(status.texts, (std::vector<std::string>(2, "Exported to " + Path("study.docx"))));
  EXPECT_EQ(opened, (std::vector<std::string>(2, Path("study.docx"))));
  EXPECT_FALSE(fs::exists(Path("study 2.docx")));
  const auto document = ParseXml(PartsOf(Path("study.docx")).at("word/document.xml"));
  std::vector<std::string> texts;
  for (const auto& t : document.select_nodes("//w:t")) texts.push_back(t.node().child_value());
  EXPECT_EQ(texts, (std::vector<std::string>{"First", "wide", "a", "b", "Second"}));
  const auto table = document.select_node("//w:tbl").node();
  // The grid has two columns although the first row has a single cell, because colspan counts
  // towards the width.
  EXPECT_EQ(std::distance(table.child("w:tblGrid").children("w:gridCol").begin(),
                          table.child("w:tblGrid").children("w:gridCol").end()),
            2);
  EXPECT_STREQ(table.select_node(".//w:gridSpan").node().attribute("w:val").value(), "2");
  for (const auto& p : table.select_nodes(".//w:tc/w:p"))
    EXPECT_STREQ(p.node().child("w:pPr").child("w:spacing").attribute("w:after").value(), "0");
  // Three cells for "wide", "a" and "b": in Word a spanning cell is one element with gridSpan,
  // with no placeholder for the column it covers.
  EXPECT_EQ(table.select_nodes(".//w:tc").size(), 3u);
  // Body: empty paragraph, "First", the table, empty paragraph, then the
  // second export's empty paragraph and "Second".
  std::vector<std::string> body;
  // The section properties must stay the last child of the body, so the second export's paragraphs
  // have to go in before them.
  for (const auto& child : document.child("w:document").child("w:body").children()) body.push_back(child.name());
  EXPECT_EQ(body, (std::vector<std::string>{"w:p", "w:p", "w:tbl", "w:p", "w:p", "w:p", "w:sectPr"}));
  ExpectSoundPackage(Path("study.docx"));
}

TEST_F(OfficeExportTest, APictureInWordIsTwiceItsSizeAndSixAndAHalfInchesWide) {
  PutPicture(400, 300);
  office::RunOfficeExport(PictureInput(office::kExportPictureToWord, 400, 300));
  const auto parts = PartsOf(Path("study.docx"));
  int width = 0;
  int height = 0;
  // PngSize hands the size back through its arguments, reading the pixels actually stored and not
  // the size the document claims.
  PngSize(parts.at("word/media/image1.png"), width, height);
  EXPECT_EQ(width, 800);
  EXPECT_EQ(height, 600);
  const pugi::xml_document document = ParseXml(parts.at("word/document.xml"));
  const auto extent = document.select_node("//wp:extent").node();
  // 6.5 in × 914400 EMU = 5943600; 5943600 · 600/800 = 4457700.
  EXPECT_EQ(extent.attribute("cx").as_llong(), 5943600);
  EXPECT_EQ(extent.attribute("cy").as_llong(), 4457700);
  ExpectSoundPackage(Path("study.docx"));
}

TEST_F(OfficeExportTest, APictureOverTheSideLimitIsScaledToIt) {
  // 3000 × 1000 played twice would be 6000 × 2000: scaled to 4096 × 1365.
  const auto picture = RenderOfficePicture(*MakePicture(3000, 1000));
  // The longer side is brought to 4096 and the other follows the same ratio: 2000 · 4096/6000 =
  // 1365.3, stored as 1365.
  EXPECT_EQ(picture.width, 4096);
  EXPECT_EQ(picture.height, 1365);
}

TEST_F(OfficeExportTest, NothingToExport) {
  // No table in the HTML: 7003 writes nothing and says nothing.
  office::RunOfficeExport(Input(office::kExportTablesToPowerPoint, "<p>no table</p>"));
  // Tables without rows make no slides either.
  office::RunOfficeExport(Input(office::kExportTablesToPowerPoint, "</head><table></table>"));
  EXPECT_TRUE(boxes.Ids().empty());
  // Other commands do nothing.
  office::RunOfficeExport(Input(4242, "<table></table>"));
  EXPECT_TRUE(boxes.Ids().empty());
  const std::string nothing = std::string("Export Failed: ") + office::kNothingToExportText;
  // These three commands do report an empty input, each with its own message, while tables to
  // PowerPoint stay silent above.
  office::RunOfficeExport(Input(office::kExportTablesToWord));
  office::RunOfficeExport(Input(office::kExportPictureToWord));
  office::RunOfficeExport(Input(office::kExportPictureToPowerPoint));
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{nothing, nothing, nothing}));
  // Neither kind of empty export leaves a file behind, and the count is back at 0, so a later
  // export is not refused as pending.
  EXPECT_TRUE(fs::is_empty(folder));
  EXPECT_EQ(office::GetOfficeExportCount(), 0);
}

TEST_F(OfficeExportTest, WhatTheUserSeesIsPostedToTheWindowThread) {
  // The poster only stores the tasks, so the test can tell a message that was posted from one
  // shown directly.
  std::vector<WindowThreadTask> posted;
  const auto previous = SetWindowThreadPoster([&](WindowThreadTask task) { posted.push_back(std::move(task)); });
  office::RunOfficeExport(Input(office::kExportPictureToWord));
  // Restored before the stored task runs; the task is called by hand below, and only then does the
  // box appear.
  SetWindowThreadPoster(previous);
  EXPECT_TRUE(boxes.Ids().empty());
  ASSERT_EQ(posted.size(), 1u);
  posted[0]();
  EXPECT_EQ(boxes.Ids(), (std::vector<int>{kMsgExportFailed}));
}

TEST_F(OfficeExportTest, FilesAreNeverOverwrittenAndAChangedFileIsNotAppendedTo) {
  testsupport::WriteFileBytes(Path("study.docx"), "someone else's");
  // The existing file was not written by an export, so it is neither replaced nor added to; the
  // new document takes the next free name with a number.
  office::RunOfficeExport(PictureInput(office::kExportPictureToWord, 40, 30));
  EXPECT_EQ(testsupport::ReadFileBytes(Path("study.docx")), "someone else's");
  ASSERT_TRUE(fs::exists(Path("study 2.docx")));
  // Changed on disk after the export: the next export starts a new file.
  testsupport::WriteFileBytes(Path("study 2.docx"), "edited");
  office::RunOfficeExport(PictureInput(office::kExportPictureToWord, 40, 30));
  EXPECT_EQ(testsupport::ReadFileBytes(Path("study 2.docx")), "edited");
  const auto parts = PartsOf(Path("study 3.docx"));
  EXPECT_TRUE(parts.count("word/media/image1.png"));
  // With a single image the third file is a fresh document and not a continuation of the one
  // changed on disk.
  EXPECT_FALSE(parts.count("word/media/image2.png"));
  EXPECT_TRUE(boxes.Ids().empty());
}

TEST_F(OfficeExportTest, AParentThatIsAFileFailsNamingThePath) {
  testsupport::WriteFileBytes(Path("plain"), "x");
  auto input = PictureInput(office::kExportPictureToWord, 40, 30);
  // A plain file stands where the folder should be, so nothing can be created beneath it.
  input.folder = Path("plain");
  office::RunOfficeExport(input);
  const std::string path = (folder / "plain" / "study.docx").string();
  // ASSERT, because the next line reads the first text and there has to be one.
  ASSERT_EQ(boxes.Ids(), (std::vector<int>{kMsgExportFailed}));
  // rfind with position 0 matches only at the start, so this tests the beginning of the message
  // and leaves whatever follows the path open.
  EXPECT_EQ(boxes.Texts()[0].rfind("Export Failed: Could not write " + path + ".", 0), 0u) << boxes.Texts()[0];
  // The failed write left no partial or temporary file beside the plain one.
  EXPECT_EQ(testsupport::FileNamesIn(folder.string()), (std::vector<std::string>{"plain"}));
  EXPECT_EQ(office::GetOfficeExportCount(), 0);
}

}  // namespace
