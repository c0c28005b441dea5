#pragma once
// Graphs named by words, made without a window and exported: the script's
// graph export. A graph name is a graph method's name or an alias (spaces
// and case do not count), a view name a view kind's name. The graph data
// belongs to the analysis (or the evaluation) and keeps what the export set
// (method, view kind, response kind, fitted axes); holder and graph live
// only for the call, the graph released first, exceptions too.
//
// Messages: 342 for a name that is no graph, 343 when no graph could be
// made, 261 for a picture type nothing writes. vqx::GraphError from the
// graph creation reaches the caller; a picture cairo fails to write throws
// XFileError.
#include "graphs/model/ModelGraphCreation.h"

#include <memory>
#include <string>

class OoAnalysisData;
class OoDesign;
class OoEvaluationData;
class OoExportStream;
class OoGraph;
class OoModelGraphData;
class OoOptimization;
class OoRefLineInfo;
class VirtualGraphHolder;

// The method of a name or alias, -1 for none.
int ParseGraphMethodName(const std::string& name);
// 8 for "overlay", 4 for the FDS graph, else the view name's kind (6 when
// it names none).
int GetGraphViewKind(const std::string& graphName, const std::string& viewName);

// A copy of the analysis's model graph data, else of the evaluation's for
// the design, with the method and view kind set and the axes fitted (the
// method is set on the analysis's or evaluation's own data too); empty
// without either, or (message 342) for an unknown name.
std::shared_ptr<OoModelGraphData> MakeGraphDataByName(const std::string& name, int viewKind,
                                                      const std::shared_ptr<OoAnalysisData>& analysis,
                                                      const std::shared_ptr<OoEvaluationData>& evaluation,
                                                      OoDesign* design);

// A graph in its own window-less holder with its reference lines; the graph
// goes first, the lines last.
struct OoGraphByName {
  OoGraphByName();
  OoGraphByName(OoGraphByName&&) noexcept;
  OoGraphByName& operator=(OoGraphByName&&) noexcept;
  ~OoGraphByName();
  std::unique_ptr<OoRefLineInfo> lines;
  std::unique_ptr<VirtualGraphHolder> holder;
  std::unique_ptr<OoGraph> graph;
};

// Null graph without an analysis or data; the prediction graph otherwise.
OoGraphByName CreateGraphByName(const std::string& name, int viewKind, const std::shared_ptr<OoAnalysisData>& analysis);

bool ExportGraphByName(const std::string& name, int viewKind, const std::shared_ptr<OoAnalysisData>& analysis,
                       OoExportStream& stream);
// Graphs of the evaluation view; the FDS graph through its own builder.
bool ExportModelGraphByName(const std::string& name, const std::shared_ptr<OoEvaluationData>& evaluation,
                            OoDesign* design, OoExportStream& stream);
bool ExportOverlayGraphByName(const std::string& name, int viewKind, const std::shared_ptr<OoAnalysisData>& analysis,
                              OoExportStream& stream, const std::shared_ptr<OoOptimization>& optimization);
// A picture file through cairo ("pdf", "eps", "svg", "png") or an image
// encoder ("bmp", "jpg", "gif", "tif") of 1000 x 1000 pixels, or the custom
// screen size. The graphical optimization view (8)
// draws the overlay graph of the design's optimization.
bool ExportGraphImageByName(const std::string& fileName, const std::string& name, int viewKind,
                            const std::shared_ptr<OoAnalysisData>& analysis);

// The builder of the FDS graph (the data's FDS data is set before it runs);
// answers the one it replaces.
ModelGraphBuilder SetFdsGraphBuilder(ModelGraphBuilder builder);
