/*
 * Resolves a graph name to a method, prepares a private copy of the model graph data, makes the
 * graph over a window-less holder and writes it out as data or as a picture. The export functions
 * share this path and differ in where the data comes from, which response kind is set and which
 * creator makes the graph. MakeGraphDataByName has to come first, because the creators read the
 * method from its result. The graph keeps a plain pointer to its holder, so each exit releases the
 * graph before the holder.
 */
#include "graphs/base/GraphExportByName.h"

#include "analysis/evaluation/OoEvaluationData.h"
#include "analysis/evaluation/OoEvaluationResults.h"
#include "analysis/response/OoAnalysisData.h"
#include "document/files/OoFileName.h"
#include "drawing/dc/CairoDC.h"
#include "drawing/dc/OoDC.h"
#include "drawing/dc/OoPictureDC.h"
#include "drawing/export/PictureExport.h"
#include "foundation/io/DeviceIO.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/text/StringUtils.h"
#include "graphs/evaluation/FDSGraphData.h"
#include "graphs/base/OoGraph.h"
#include "graphs/base/OoGraphData.h"
#include "graphs/model/OoModelGraphData.h"
#include "graphs/base/VirtualGraphHolder.h"
#include "design/object/OoDesign.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "numerics/OoGraphSettingsStore.h"
#include "preferences/groups/OoRefLineInfo.h"
#include "preferences/store/XmlNameMaps.h"

#include <map>
#include <optional>
#include <utility>

namespace {

constexpr int kPictureSide = 1000;

// Being a local static, the builder exists from the first call, so it can be registered at any
// point of start-up. It stays empty until SetFdsGraphBuilder fills it.
ModelGraphBuilder& FdsBuilder() {
  static ModelGraphBuilder builder;
  return builder;
}

// The aliases beside the method names, without spaces and lower-cased.
int AliasMethod(const std::string& text) {
  // Keys must be written in lower case without spaces, since ParseGraphMethodName looks them up in
  // that form: "Predicted vs Actual" arrives as "predictedvsactual".
  static const std::map<std::string, int> aliases = {
      {"twocompmix", kGraphTwoFactorMix},       {"twocomponentmix", kGraphTwoFactorMix},
      {"2compmix", kGraphTwoFactorMix},         {"2componentmix", kGraphTwoFactorMix},
      {"twocomponent", kGraphTwoFactorMix},     {"predictedvsactual", kGraphPredVsActual},
      {"predvactual", kGraphPredVsActual},      {"predictedversusactual", kGraphPredVsActual},
      {"predictedvactual", kGraphPredVsActual}, {"overlay", kGraphContour}};
  const auto found = aliases.find(text);
  return found == aliases.end() ? -1 : found->second;
}

std::string MethodName(int method) {
  const std::map<int, std::string> names = GraphMethodNames();
  const auto found = names.find(method);
  return found == names.end() ? std::string() : found->second;
}

void ShowMessage(int id, const std::string& argument) {
  QueueMessage(id, argument);
  ShowQueuedError();
}

// Without a design or its saved settings the scale is 1.0, which leaves a variance unchanged when
// multiplied.
double FdsVarianceScale(const OoDesign* design) {
  return design && design->graphSettings ? design->graphSettings->GetFdsSettings().GetVarianceScale() : 1.0;
}

OoSize PictureSize() {
  const OoGraphPrefs& prefs = GetGraphPrefs();
  if (!prefs.GetFlag(OoGraphPrefs::kCustomScreenSize)) return OoSize{kPictureSide, kPictureSide};
  return OoSize{prefs.GetInt(OoGraphPrefs::kScreenWidth), prefs.GetInt(OoGraphPrefs::kScreenHeight)};
}

// Draws the graph into a cairo file of the picture size; a file that could
// not be written throws.
void WriteCairoPicture(OoGraph& graph, const std::string& fileName) {
  // Declared outside the block so that the reason survives the drawing context, which is gone
  // before the exception is thrown.
  std::string status;
  {
    OoDC dc;
    dc.SetCairo(3, PictureSize(), OoFileName(fileName));
    graph.Draw(dc, OoRect{});
    // The cast relies on SetCairo above having put a cairo back end into this context.
    auto& cairo = static_cast<CairoDC&>(dc.BackEnd());
    // Finish comes before the status is read, so that errors met while the last output is written
    // are seen too.
    cairo.Finish();
    status = cairo.GetStatus();
  }
  if (!status.empty()) throw XFileError(XFileError::kWriteError);
}

// Draws the graph into a picture of the picture size and saves it with the
// encoder, the opaque kinds over the graph's background; false (message 261
// with the reason) when it could not be saved.
bool WriteRasterPicture(OoGraph& graph, int encoder, const std::string& fileName) {
  const OoSize size = PictureSize();
  OoPictureDC picture(size.width, size.height);
  graph.Draw(picture, OoRect{});
  std::optional<OoColor> background;
  if (!EncoderKeepsTransparency(encoder)) background = graph.GetBackgroundColor();
  std::string failure;
  if (SavePictureImage(picture.ClosePicture(), encoder, background, fileName, failure)) return true;
  ShowMessage(kMsgImageSaveFailed, failure);
  return false;
}

// Writes the graph's data; false (message 343 with the text) without a graph.
bool ExportMade(OoGraphByName& made, OoExportStream& stream, const std::string& unsupported) {
  // Takes the made graph apart whatever the outcome: graph and holder are both gone on return,
  // while the lines stay until the caller's object ends.
  if (!made.graph) {
    made.holder.reset();
    ShowMessage(kMsgGraphExportUnsupported, unsupported);
    return false;
  }
  made.graph->ExportData(stream);
  made.graph.reset();
  made.holder.reset();
  return true;
}

// The reference lines of the graph, kept with it so that they outlive it.
OoRefLineInfo& LinesOf(OoGraphByName& made) {
  // Made on first use. The object lives on the heap, so the reference handed to a graph stays
  // valid when the OoGraphByName is moved.
  if (!made.lines) made.lines = std::make_unique<OoRefLineInfo>();
  return *made.lines;
}

// Answers a plain pointer that the caller must put into made.graph at once; it can be null. The
// holder has to exist already, as its address is passed on.
OoGraph* CreateModelGraphIn(OoGraphByName& made, const std::shared_ptr<OoModelGraphData>& data) {
  return CreateModelGraph(data->GetGraphMethod(), made.holder.get(), data->GetPredictionModel().get(), data,
                          LinesOf(made))
      .graph;
}

}  // namespace

// These members are defined here because the header only declares the held classes, and a
// unique_ptr needs the full type to delete its object.
OoGraphByName::OoGraphByName() = default;
OoGraphByName::OoGraphByName(OoGraphByName&&) noexcept = default;
OoGraphByName& OoGraphByName::operator=(OoGraphByName&&) noexcept = default;
// The lines are declared first in the struct, so they are destroyed after this body has released
// the graph that refers to them.
OoGraphByName::~OoGraphByName() {
  graph.reset();
  holder.reset();
}

// The caller gets the former builder back and can put it in place again later.
ModelGraphBuilder SetFdsGraphBuilder(ModelGraphBuilder builder) {
  ModelGraphBuilder previous = std::move(FdsBuilder());
  FdsBuilder() = std::move(builder);
  return previous;
}

// Method names take precedence; the aliases are tried only when no method name matches. "Two Comp
// Mix" is reduced to "twocompmix" and, if no method is called that, found among the aliases.
int ParseGraphMethodName(const std::string& name) {
  const std::string text = ToLower(RemoveSpaces(name));
  for (const auto& [method, methodName] : GraphMethodNames())
    if (EqualsNoCase(methodName, text)) return method;
  return AliasMethod(text);
}

// The graph name outranks the view name: the view name counts only when the graph is neither the
// overlay nor FDS. "overlay" is compared as text, because as a method it may resolve to the
// contour graph, which would lose the distinction.
int GetGraphViewKind(const std::string& graphName, const std::string& viewName) {
  const std::string graph = ToLower(RemoveSpaces(graphName));
  const std::string view = ToLower(RemoveSpaces(viewName));
  if (graph == "overlay") return kGraphViewGraphicalOptimization;
  if (ParseGraphMethodName(graph) == kGraphFDS) return kGraphViewEvaluation;
  for (const auto& [kindName, kind] : ParseReportKindMap())
    if (EqualsNoCase(kindName, view)) return kind;
  return kGraphViewModel;
}

std::shared_ptr<OoModelGraphData> MakeGraphDataByName(const std::string& name, int viewKind,
                                                      const std::shared_ptr<OoAnalysisData>& analysis,
                                                      const std::shared_ptr<OoEvaluationData>& evaluation,
                                                      OoDesign* design) {
  // The name is checked before any data is touched, so an unknown name leaves the stored graph
  // method alone.
  const int method = ParseGraphMethodName(name);
  if (method < 0) {
    ShowMessage(kMsgUnrecognizedGraphName, name);
    return nullptr;
  }
  std::shared_ptr<OoModelGraphData> shared;
  // An analysis wins over an evaluation when both are given, and an evaluation counts only
  // together with a design.
  if (analysis)
    shared = analysis->GetModelGraphData();
  else if (evaluation && design)
    shared = evaluation->GetModelGraphData(*design);
  if (!shared) return nullptr;
  // The graph chosen stays with the analysis, as a view's choice does. The
  // graph is made over a copy: what one export's graph sets in its data (its
  // response axis, say) must not reach the next export, which starts again
  // from the graph's defaults and the design's saved graph settings.
  shared->SetGraphMethod(method);
  auto data = std::make_shared<OoModelGraphData>(*shared);
  // A copy makes its model functions afresh.
  if (analysis) data->RefreshFromAnalysis(*analysis);
  // The view kind goes into the copy only, unlike the method, which the shared data keeps as well.
  data->SetViewKind(viewKind);
  if (!analysis && evaluation) data->RefreshFromEvaluation(evaluation->GetResults(), FdsVarianceScale(design));
  // Comes last because the axes are fitted to the method over data that has just been refreshed.
  data->FitAxesToMethod();
  return data;
}

// The result may hold a holder without a graph, so callers must test graph before using it.
OoGraphByName CreateGraphByName(const std::string& name, int viewKind,
                                const std::shared_ptr<OoAnalysisData>& analysis) {
  OoGraphByName made;
  if (!analysis) return made;
  made.holder = std::make_unique<VirtualGraphHolder>();
  const std::shared_ptr<OoModelGraphData> data = MakeGraphDataByName(name, viewKind, analysis, nullptr, nullptr);
  if (!data) return made;
  // The response kind is set before the graph is made, so that the graph is created for the
  // prediction.
  data->SetResponseKind(kShowPrediction);
  made.graph.reset(CreateModelGraphIn(made, data));
  return made;
}

bool ExportGraphByName(const std::string& name, int viewKind, const std::shared_ptr<OoAnalysisData>& analysis,
                       OoExportStream& stream) {
  if (!analysis) return false;
  OoGraphByName made = CreateGraphByName(name, viewKind, analysis);
  return ExportMade(made, stream, name);
}

bool ExportModelGraphByName(const std::string& name, const std::shared_ptr<OoEvaluationData>& evaluation,
                            OoDesign* design, OoExportStream& stream) {
  if (!evaluation) return false;
  OoGraphByName made;
  made.holder = std::make_unique<VirtualGraphHolder>();
  const std::shared_ptr<OoModelGraphData> data =
      MakeGraphDataByName(name, kGraphViewEvaluation, nullptr, evaluation, design);
  // A null design ends here too, since the evaluation's data is fetched only for a design.
  if (!data) return false;
  const int method = data->GetGraphMethod();
  if (method == kGraphFDS) {
    // The design's FDS settings (error type, half-widths, sigma, alpha)
    // over the evaluation's curve.
    auto fds = std::make_shared<FDSGraphData>();
    if (design && design->graphSettings) fds->SetSettings(design->graphSettings->GetFdsSettings());
    if (evaluation->GetResults()) fds->SetFromEvaluation(*evaluation->GetResults());
    data->SetFdsData(fds);
    // With no builder registered the graph stays null, and ExportMade reports that instead of
    // writing data.
    if (FdsBuilder())
      made.graph.reset(FdsBuilder()(OoModelGraphRequest{method, made.holder.get(), nullptr, data, &LinesOf(made)}));
  } else {
    made.graph.reset(CreateModelGraphIn(made, data));
  }
  return ExportMade(made, stream, MethodName(method));
}

bool ExportOverlayGraphByName(const std::string& name, int viewKind, const std::shared_ptr<OoAnalysisData>& analysis,
                              OoExportStream& stream, const std::shared_ptr<OoOptimization>& optimization) {
  if (!analysis) return false;
  OoGraphByName made;
  made.holder = std::make_unique<VirtualGraphHolder>();
  const std::shared_ptr<OoModelGraphData> data = MakeGraphDataByName(name, viewKind, analysis, nullptr, nullptr);
  if (!data) return false;
  // The view kind decides what is drawn: the overlay for graphical optimization, desirability for
  // every other view. The optimization itself comes from the caller here, whereas
  // ExportGraphImageByName takes it from the design.
  data->SetResponseKind(data->GetViewKind() == kGraphViewGraphicalOptimization ? kShowOverlay : kShowDesirability);
  made.graph.reset(CreateOverlayGraph(made.holder.get(), data, optimization).graph);
  return ExportMade(made, stream, MethodName(data->GetGraphMethod()));
}

bool ExportGraphImageByName(const std::string& fileName, const std::string& name, int viewKind,
                            const std::shared_ptr<OoAnalysisData>& analysis) {
  if (!analysis) return false;
  OoGraphByName made;
  made.holder = std::make_unique<VirtualGraphHolder>();
  const std::shared_ptr<OoModelGraphData> data = MakeGraphDataByName(name, viewKind, analysis, nullptr, nullptr);
  if (!data) return false;
  // Cairo writes the vector files and PNG, an image encoder the other
  // raster kinds; any other type would be drawn and lost.
  const std::string extension = OoFileName(fileName).GetExtension(true);
  // -1 is normal for a cairo type and an error for any other, hence the second test of the
  // extension. "png" gives -1 and goes on to cairo, "bmp" gives an encoder, and a type neither
  // side knows stops here before a graph is made.
  const int encoder = IsCairoFileExtension(extension) ? -1 : RasterEncoderOf(extension);
  if (!IsCairoFileExtension(extension) && encoder < 0) {
    ShowMessage(kMsgImageSaveFailed, UnsupportedPictureTypeText(extension));
    return false;
  }
  // The overlay is drawn over the design's optimization, every other graph
  // over the analysed response.
  if (data->GetViewKind() == kGraphViewGraphicalOptimization) {
    data->SetResponseKind(kShowOverlay);
    const OoDesign* design = analysis->GetDesign();
    // An analysis without a design passes an empty optimization on to the overlay's creator.
    made.graph.reset(CreateOverlayGraph(made.holder.get(), data, design ? design->GetOptimization() : nullptr).graph);
  } else {
    data->SetResponseKind(kShowPrediction);
    made.graph.reset(CreateModelGraphIn(made, data));
  }
  if (!made.graph) {
    made.holder.reset();
    ShowMessage(kMsgGraphExportUnsupported, MethodName(data->GetGraphMethod()));
    return false;
  }
  // The two ways fail differently: an encoder failure shows a message and returns false, a cairo
  // failure leaves as an exception.
  if (encoder >= 0) {
    const bool saved = WriteRasterPicture(*made.graph, encoder, fileName);
    made.graph.reset();
    made.holder.reset();
    return saved;
  }
  // Covers the drawing as well as the writing. Whatever is thrown passes on unchanged once graph
  // and holder are released in their order.
  try {
    WriteCairoPicture(*made.graph, fileName);
  } catch (...) {
    made.graph.reset();
    made.holder.reset();
    throw;
  }
  made.graph.reset();
  made.holder.reset();
  return true;
}
