// The graph holder's export and copy: picture files through cairo or an
// image encoder, the graphs' data through an export stream, and the picture
// on the clipboard.
#include "document/files/ExportStreamFactory.h"
#include "document/binary/OoDiskStream.h"
#include "document/files/OoFileName.h"
#include "drawing/dc/CairoDC.h"
#include "drawing/export/Clipboard.h"
#include "drawing/dc/OoDC.h"
#include "drawing/holder/OoGraphHolder.h"
#include "drawing/dc/OoPictureDC.h"
#include "drawing/export/PictureExport.h"
#include "foundation/io/ClipboardStore.h"
#include "foundation/io/DeviceIO.h"
#include "foundation/io/FileReplacement.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/runtime/OoDrawingColors.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "foundation/export/OoExportStream.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>

namespace {

// The largest content width or height in an export, unless a custom screen size raises it.
constexpr int kSizeCap = 4096;
constexpr const char* kMultipleGraphs = "Multiple Graphs";
constexpr const char* kGridVectorRefused = "All Responses vs. All Factors can't be exported as a pdf, eps or svg file.";

// The export's sizes: the content capped, and the picture's size.
struct ExportSizes {
  OoSize content;
  OoSize picture;
  bool custom = false;
};

// Content of 5000 x 3000 without a custom size gives 4096 x 3000 for both sizes. With a custom
// screen of 6000 x 2000 the caps are 6000 and 4096, so the content stays 5000 x 3000 and the
// picture is 6000 x 2000.
ExportSizes ComputeSizes(const OoSize& content) {
  const OoGraphPrefs& prefs = GetGraphPrefs();
  ExportSizes sizes;
  sizes.custom = prefs.GetFlag(OoGraphPrefs::kCustomScreenSize);
  int widthCap = kSizeCap;
  int heightCap = kSizeCap;
  OoSize screen;
  if (sizes.custom) {
    screen = OoSize{prefs.GetInt(OoGraphPrefs::kScreenWidth), prefs.GetInt(OoGraphPrefs::kScreenHeight)};
    // A custom size can only raise a cap; a small screen does not cut the content.
    widthCap = std::max(kSizeCap, screen.width);
    heightCap = std::max(kSizeCap, screen.height);
  }
  sizes.content = OoSize{std::min(content.width, widthCap), std::min(content.height, heightCap)};
  sizes.picture = sizes.custom ? screen : sizes.content;
  return sizes;
}

// The gradient flag narrowed for one export and put back however it ends.
class GradientScope {
 public:
  // Both switches are read before they are changed, since the destructor writes these values back.
  // During the scope gradients display only if both were on; the export switch keeps its value.
  GradientScope() : m_display(GetGradientFillDisplay()), m_export(GetGradientFillExport()) {
    SetGradientFillSwitches(m_display && m_export, m_export);
  }
  ~GradientScope() { SetGradientFillSwitches(m_display, m_export); }
  GradientScope(const GradientScope&) = delete;
  GradientScope& operator=(const GradientScope&) = delete;

 private:
  bool m_display;
  bool m_export;
};

// TransparentBackground off for one picture, back on however it ends.
class OpaqueScope {
 public:
  // Remembers whether it really turned the flag off, so a preference that was already off is not
  // turned on at the end.
  explicit OpaqueScope(bool active)
      : m_restore(active && GetGraphPrefs().GetFlag(OoGraphPrefs::kTransparentBackground)) {
    if (m_restore) GetGraphPrefs().SetValue(OoGraphPrefs::kTransparentBackground, OoValue(0));
  }
  ~OpaqueScope() {
    if (m_restore) GetGraphPrefs().SetValue(OoGraphPrefs::kTransparentBackground, OoValue(1));
  }
  OpaqueScope(const OpaqueScope&) = delete;
  OpaqueScope& operator=(const OpaqueScope&) = delete;

 private:
  bool m_restore;
};

void ShowErrorBox(const std::string& text) {
  OoMessageBoxRequest request;
  request.text = text;
  request.caption = "Error";
  request.isError = true;
  DisplayMessageBox(request);
}

void ShowImageFailure(const std::string& reason) {
  QueueMessage(kMsgImageSaveFailed, reason);
  ShowQueuedError();
}

}  // namespace

// The answer is the position in the encoder table, while the encoder number goes out through the
// pointer, which may be null. For an unknown type the answer is -1 and the pointer's target keeps
// its value.
int OoGraphHolder::GetEncoderClsid(const std::string& mimeType, int* encoder) {
  const std::vector<OoImageEncoderInfo>& encoders = ImageEncoders();
  for (std::size_t i = 0; i < encoders.size(); ++i) {
    if (encoders[i].mimeType != mimeType) continue;
    if (encoder) *encoder = encoders[i].encoder;
    return static_cast<int>(i);
  }
  return -1;
}

void OoGraphHolder::UpdateExportCommand(OoCommandState& state) {
  if (state.id != kExportGraphCommand) return;
  state.enabled = true;
  state.text = "&Export Graph to file...";
  state.textSet = true;
}

void OoGraphHolder::UpdateCopyCommand(OoCommandState& state) {
  if (state.id == kCopyCommand) state.enabled = true;
}

// An export takes one of three ways: cairo draws straight into the file, a data stream writes csv
// or xml, or the graphs are recorded and the recording is saved as an image. Copying uses the
// recording too, but puts it on the clipboard. Other commands do nothing.
void OoGraphHolder::Export(int command, const std::string& fileName) {
  if (command != kExportGraphCommand && command != kCopyCommand) return;
  const ExportSizes sizes = ComputeSizes(GetContentSize());
  std::string extension;
  if (command == kExportGraphCommand) {
    if (fileName.empty()) throw std::runtime_error("Invalid file handle.");
    extension = OoFileName(fileName).GetExtension(true);
  }
  // Lives until the function returns, so it covers each of the ways below and restores the
  // switches on early returns and exceptions.
  const GradientScope gradients;

  if (command == kExportGraphCommand && IsCairoFileExtension(extension)) {
    // Layout mode 3 can't go straight to cairo: its png falls through to the recording below, and
    // pdf, eps and svg are refused.
    if (m_layoutMode != 3) {
      try {
        OoDC dc;
        dc.SetCairo(3, sizes.picture, OoFileName(fileName));
        DrawAll(dc);
        auto& cairo = static_cast<CairoDC&>(dc.BackEnd());
        // Finishing completes the output, so the status is asked only afterwards, when errors from
        // the last writes are known.
        cairo.Finish();
        if (!cairo.GetStatus().empty()) ShowErrorBox(cairo.GetStatus());
      } catch (const std::runtime_error& error) {
        ShowErrorBox(error.what());
      }
      return;
    }
    if (extension != "png") {
      ShowErrorBox(kGridVectorRefused);
      return;
    }
  }

  if (command == kExportGraphCommand && (extension == "csv" || extension == "xml")) {
    ExportDataFile(fileName, extension);
    return;
  }

  // Stays -1 when copying; that branch returns before the encoder is used.
  int encoder = -1;
  if (command == kExportGraphCommand) {
    const std::string mime = RasterMimeType(extension);
    if (mime.empty() || GetEncoderClsid(mime, &encoder) < 0) {
      ShowImageFailure(UnsupportedPictureTypeText(extension));
      return;
    }
  }

  // Has to exist before the drawing below, since the flag is switched off for the drawing of these
  // formats. png and tif keep the user's setting.
  const OpaqueScope opaque(command == kExportGraphCommand &&
                           (extension == "bmp" || extension == "jpg" || extension == "gif"));
  OoPictureDC picture(sizes.picture.width, sizes.picture.height);
  // With a custom size the content and the picture can differ in size, so both are passed on;
  // otherwise they are equal.
  if (sizes.custom)
    DrawFitted(picture, sizes.content, sizes.picture);
  else
    DrawAll(picture);
  const OoMetafilePicture& closed = picture.ClosePicture();

  if (command == kCopyCommand) {
    ClipboardState state;
    OpenClipboardForMainWindow(state);
    // Without the clipboard opened here, the copy stops before emptying it, so its present content
    // is not cleared.
    if (!state.openedHere) return;
    EmptyClipboardStore();
    PutMetafileOnClipboard(state, closed);
    CloseClipboardChecked(state);
    return;
  }
  // BMP, JPEG and GIF have no transparency: they lie on the graph's background.
  std::optional<OoColor> background;
  // Without a first graph the background stays unset, and SavePictureImage falls back to white.
  if (!EncoderKeepsTransparency(encoder) && GetFirstGraph()) background = GraphBackground(GetFirstGraph());
  std::string failure;
  if (!SavePictureImage(closed, encoder, background, fileName, failure)) ShowImageFailure(failure);
}

void OoGraphHolder::ExportDataFile(const std::string& fileName, const std::string& extension) {
  const bool written = WriteFileReplacing(fileName, [&](const std::string& temporary) {
    OoDiskStream disk{OoFileName(temporary)};
    if (!disk.Open(kStreamWrite)) return false;
    {
      // The inner block ends the export stream before the disk stream it was created on is closed.
      const std::unique_ptr<OoExportStream> stream = CreateExportStream(disk, extension, false);
      // Modes 1 and 2 write the graphs in m_graphs one after another inside a single document;
      // other modes write the first graph alone.
      if (m_layoutMode == 1 || m_layoutMode == 2) {
        stream->SetDocumentElementName(kMultipleGraphs, true);
        stream->BeginDocument(OoRect{});
        for (OoGraph* graph : m_graphs) {
          if (!graph) continue;
          PushStateToGraph(graph);
          GraphExportData(graph, *stream);
        }
        // Names the element again for the end of the document, since the graphs' own exports ran
        // on the same stream in between.
        stream->SetDocumentElementName(kMultipleGraphs, true);
        stream->EndDocument();
      } else if (OoGraph* first = GetFirstGraph()) {
        GraphExportData(first, *stream);
      }
    }
    // A failure at closing makes the whole write count as failed, and the user is told below.
    return disk.Close();
  });
  if (!written) {
    QueueMessage(kMsgCannotWrite, fileName, GetFileErrorText(XFileError::kWriteError));
    ShowQueuedError();
  }
}
