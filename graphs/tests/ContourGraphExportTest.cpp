// The contour graph of f = 52 + 10 A^2 + 10 B^2 (A, B numeric over -1..1)
// exported as the graph export by name draws it: 1000 x 1000 pixels, the
// plot from 200 to 904 across and 100 to 804 down. The level-L contour is
// the circle A^2 + B^2 = (L - 52) / 10: radius sqrt(0.3) = 0.5477 for 55
// and sqrt(0.8) = 0.8944 for 60.
#include "analysis/response/OoAnalysisData.h"
#include "design/object/OoDesign.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoColor.h"
#include "factors/vocabulary/GraphMethods.h"
#include "factors/filters/OoFn.h"
#include "graphs/contour/ContourGraph.h"
#include "graphs/base/GraphExportByName.h"
#include "graphs/model/ModelGraphCreation.h"
#include "graphs/base/OoGraphData.h"
#include "graphs/model/OoModelGraphData.h"
#include "optimization/OoDesirabilityFn.h"
#include "optimization/OoOptiCriterion.h"
#include "preferences/groups/OoColorPrefs.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/FileContents.h"
#include "testsupport/MemoryOutput.h"
#include "xml/OoXmlStream.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class BowlFn : public OoFn {
 public:
  std::string GetName() const override { return "bowl"; }
  double Evaluate(const OoFloatArray& p) const override { return 52.0 + 10.0 * p[0] * p[0] + 10.0 * p[1] * p[1]; }
  OoFn* Clone() const override { return new BowlFn(*this); }
};

class ScopedPref {
 public:
  ScopedPref(OoPreferences& prefs, std::size_t index, const OoValue& value)
      : m_prefs(prefs), m_index(index), m_saved(prefs.GetValue(index)) {
    prefs.SetValue(index, value);
  }
  ~ScopedPref() { m_prefs.SetValue(m_index, m_saved); }

 private:
  OoPreferences& m_prefs;
  std::size_t m_index;
  OoValue m_saved;
};

class ContourExportTest : public ::testing::Test {
 protected:
  ContourExportTest()
      : folder(fs::temp_directory_path() / ("vq10-contour-export-" + std::to_string(::getpid()))),
        blue(GetColorPrefs(), OoColorPrefs::kContourColor, OoValue(OoColor(0, 0, 255).ToInt())),
        plain(GetGraphPrefs(), OoGraphPrefs::kContourBackground, OoValue("PLAIN")),
        points(GetGraphPrefs(), OoGraphPrefs::kShowDesignPoints, OoValue(0)),
        custom(GetGraphPrefs(), OoGraphPrefs::kCustomScreenSize, OoValue(0)) {
    fs::create_directories(folder);
    testsupport::DesignBuilder(design).Numeric(2).Responses(1).Build();
    analysis = std::make_shared<OoAnalysisData>(&design, 0);
    m_previous = SetModelGraphBuilder(kGraphContour, [this](const OoModelGraphRequest& r) -> OoGraph* {
      // The shading and the bands evaluate the data's own model; a
      // desirability function lets the background be shaded at all.
      r.data->SetPredictionModel(std::make_shared<BowlFn>());
      if (!r.data->GetStdErrorFunction() && !r.data->GetGraphStdErrorModel()) r.data->SetDesirabilityFn(&desirability);
      lastData = r.data;
      return new ContourGraph(r.holder, &bowl, r.data);
    });
  }
  ~ContourExportTest() override {
    SetModelGraphBuilder(kGraphContour, m_previous);
    fs::remove_all(folder);
  }
  std::string Path(const std::string& name) const { return (folder / name).string(); }

  fs::path folder;
  ScopedPref blue;
  ScopedPref plain;
  ScopedPref points;
  ScopedPref custom;
  OoDesign design;
  std::shared_ptr<OoAnalysisData> analysis;
  BowlFn bowl;
  std::vector<OoOptiCriterion> noCriteria;
  OoDesirabilityFn desirability{noCriteria};
  std::shared_ptr<OoModelGraphData> lastData;

 private:
  ModelGraphBuilder m_previous;
};

// A pixel of the contour pen: blue 100 above red and green.
bool IsBlue(const unsigned char* data, int stride, int x, int y) {
  const auto* px = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride) + x;
  const int r = static_cast<int>((*px >> 16) & 0xFF);
  const int g = static_cast<int>((*px >> 8) & 0xFF);
  const int b = static_cast<int>(*px & 0xFF);
  return b > r + 100 && b > g + 100;
}

TEST_F(ContourExportTest, ThePngShowsTheTwoInnerCircles) {
  ASSERT_TRUE(ExportGraphImageByName(Path("bowl.png"), "Contour", kGraphViewModel, analysis));
  cairo_surface_t* image = cairo_image_surface_create_from_png(Path("bowl.png").c_str());
  ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
  ASSERT_EQ(cairo_image_surface_get_width(image), 1000);
  ASSERT_EQ(cairo_image_surface_get_height(image), 1000);
  cairo_surface_flush(image);
  const unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  for (const double level : {55.0, 60.0}) {
    const double radius = std::sqrt((level - 52.0) / 10.0);
    int hits = 0;
    for (int k = 0; k < 72; ++k) {
      const double angle = 2.0 * M_PI * k / 72.0;
      const double a = radius * std::cos(angle);
      const double b = radius * std::sin(angle);
      // A over 200..904 left to right, B over 804..100 bottom to top.
      const double px = 200.0 + (a + 1.0) / 2.0 * 704.0;
      const double py = 804.0 - (b + 1.0) / 2.0 * 704.0;
      bool found = false;
      for (int dy = -2; dy <= 2 && !found; ++dy)
        for (int dx = -2; dx <= 2 && !found; ++dx)
          found = IsBlue(data, stride, static_cast<int>(std::lround(px)) + dx, static_cast<int>(std::lround(py)) + dy);
      if (found) ++hits;
    }
    EXPECT_GE(hits, 60) << "level " << level;
  }
  cairo_surface_destroy(image);
}

TEST_F(ContourExportTest, ThePdfIsOnePageOf1000Points) {
  ASSERT_TRUE(ExportGraphImageByName(Path("bowl.pdf"), "Contour", kGraphViewModel, analysis));
  const std::string pdf = testsupport::ReadFileBytes(Path("bowl.pdf"));
  EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
  std::size_t pages = 0;
  for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1))
    if (pdf.compare(at, 12, "/Type /Pages") != 0) ++pages;
  EXPECT_EQ(pages, 1u);
  EXPECT_NE(pdf.find("/MediaBox [ 0 0 1000 1000 ]"), std::string::npos);
}

// (A, B) of an exported pixel position.
std::pair<double, double> FactorsAt(double px, double py) {
  return {(px - 200.0) / 704.0 * 2.0 - 1.0, (804.0 - py) / 704.0 * 2.0 - 1.0};
}

// The level whose circle lies nearest to (A, B), and the distance to it.
std::pair<double, double> NearestLevel(double a, double b) {
  double best = -1.0;
  double distance = 1e300;
  for (const double level : {55.0, 60.0, 65.0, 70.0}) {
    const double d = std::fabs(std::hypot(a, b) - std::sqrt((level - 52.0) / 10.0));
    if (d < distance) {
      distance = d;
      best = level;
    }
  }
  return {best, distance};
}

TEST_F(ContourExportTest, EverySvgContourVertexLiesOnItsCircle) {
  ASSERT_TRUE(ExportGraphImageByName(Path("bowl.svg"), "Contour", kGraphViewModel, analysis));
  pugi::xml_document svg;
  ASSERT_TRUE(svg.load_file(Path("bowl.svg").c_str()));
  std::map<double, int> vertices;
  std::map<double, int> rings;
  for (const pugi::xpath_node& node : svg.select_nodes("//path")) {
    const pugi::xml_node path = node.node();
    if (std::string(path.attribute("style").value()).find("stroke:rgb(0%,0%,100%)") == std::string::npos) continue;
    double m[6] = {1, 0, 0, 1, 0, 0};
    const std::string transform = path.attribute("transform").value();
    if (!transform.empty()) {
      ASSERT_EQ(
          std::sscanf(transform.c_str(), "matrix(%lf,%lf,%lf,%lf,%lf,%lf)", &m[0], &m[1], &m[2], &m[3], &m[4], &m[5]),
          6)
          << transform;
    }
    std::istringstream d(path.attribute("d").value());
    std::vector<std::pair<double, double>> points;
    bool closed = false;
    std::string token;
    while (d >> token) {
      if (token == "Z") {
        closed = true;
      } else if (token == "M" || token == "L") {
        double x = 0.0;
        double y = 0.0;
        d >> x >> y;
        points.emplace_back(m[0] * x + m[2] * y + m[4], m[1] * x + m[3] * y + m[5]);
      } else {
        FAIL() << "unexpected path command " << token;
      }
    }
    // The labels' boxes: four corners, closed.
    if (closed && points.size() <= 5) continue;
    double level = -1.0;
    for (const auto& [px, py] : points) {
      const auto [a, b] = FactorsAt(px, py);
      const auto [nearest, distance] = NearestLevel(a, b);
      EXPECT_LE(distance, 0.01) << "A " << a << " B " << b;
      ++vertices[nearest];
      level = nearest;
    }
    const bool ends = !points.empty() && std::hypot(points.front().first - points.back().first,
                                                    points.front().second - points.back().second) < 0.5;
    if ((closed || ends) && points.size() > 5) ++rings[level];
  }
  for (const double level : {55.0, 60.0, 65.0, 70.0}) EXPECT_GT(vertices[level], 0) << level;
  EXPECT_GE(rings[55.0], 1);
  EXPECT_GE(rings[60.0], 1);
}

// The data export: each contour line is a "line" named by its level, its
// points "lineSegment" rows of (A, B) as "x1" and "x2".
TEST_F(ContourExportTest, EveryExportedContourPointLiesOnItsCircle) {
  testsupport::MemoryOutput output;
  {
    OoXmlStream stream(&output.memory);
    ASSERT_TRUE(ExportGraphByName("Contour", kGraphViewModel, analysis, stream));
  }
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(output.Text().c_str()));
  std::map<double, int> points;
  for (const pugi::xml_node line : document.document_element().children("line")) {
    const double level = std::stod(line.attribute("label").value());
    const double radius = std::sqrt((level - 52.0) / 10.0);
    for (const pugi::xml_node row : line.children("lineSegment")) {
      const double a = row.attribute("x1").as_double();
      const double b = row.attribute("x2").as_double();
      EXPECT_NEAR(std::hypot(a, b), radius, 0.01) << "level " << level << " A " << a << " B " << b;
      ++points[level];
    }
  }
  for (const double level : {55.0, 60.0, 65.0, 70.0}) EXPECT_GT(points[level], 0) << level;
}

// ---------------------------------------------------------------- backgrounds

// The colour of the exported picture at (A, B), averaged over the 3 x 3
// pixels around it.
class Picture {
 public:
  explicit Picture(const std::string& path) : m_image(cairo_image_surface_create_from_png(path.c_str())) {
    cairo_surface_flush(m_image);
  }
  ~Picture() { cairo_surface_destroy(m_image); }
  bool IsValid() const {
    return cairo_surface_status(m_image) == CAIRO_STATUS_SUCCESS && cairo_image_surface_get_width(m_image) == 1000;
  }
  std::array<int, 3> At(double a, double b) const {
    const unsigned char* data = cairo_image_surface_get_data(m_image);
    const int stride = cairo_image_surface_get_stride(m_image);
    const int x = static_cast<int>(std::lround(200.0 + (a + 1.0) / 2.0 * 704.0));
    const int y = static_cast<int>(std::lround(804.0 - (b + 1.0) / 2.0 * 704.0));
    std::array<int, 3> sum{0, 0, 0};
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const auto* px =
            reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y + dy) * stride) + (x + dx);
        sum[0] += static_cast<int>((*px >> 16) & 0xFF);
        sum[1] += static_cast<int>((*px >> 8) & 0xFF);
        sum[2] += static_cast<int>(*px & 0xFF);
      }
    return {sum[0] / 9, sum[1] / 9, sum[2] / 9};
  }

 private:
  cairo_surface_t* m_image;
};

int ColorDistance(const std::array<int, 3>& pixel, const OoColor& c) {
  return std::max({std::abs(pixel[0] - c.Red()), std::abs(pixel[1] - c.Green()), std::abs(pixel[2] - c.Blue())});
}

// The colour position of a value within the response range; a missing end
// is the bowl's extreme over the square, 52 at the centre and 72 at the
// corners.
double RampPosition(const OoModelGraphData& data, double value) {
  OoFloatRange range = data.GetResponseRange();
  if (IsMissing(range.low) || range.low == -kMissingValue) range.low = 52.0;
  if (IsMissing(range.high) || range.high == -kMissingValue) range.high = 72.0;
  return (value - range.low) / (range.high - range.low);
}

// Points at 45 degrees on the circle of a bowl value: A = B = sqrt((v - 52) / 20).
std::vector<std::pair<double, double>> PointsOfValue(double value) {
  const double c = std::sqrt((value - 52.0) / 20.0);
  return {{c, c}, {-c, c}, {-c, -c}, {c, -c}};
}

TEST_F(ContourExportTest, TheGraduatedPictureFollowsTheRampOutwards) {
  ScopedPref graduated(GetGraphPrefs(), OoGraphPrefs::kContourBackground, OoValue("GRADUATED"));
  ASSERT_TRUE(ExportGraphImageByName(Path("graduated.png"), "Contour", kGraphViewModel, analysis));
  ASSERT_TRUE(lastData);
  Picture picture(Path("graduated.png"));
  ASSERT_TRUE(picture.IsValid());
  // Values off the contour lines: 52 at the centre, then 53, 57.5, 62.5,
  // 67.5 and 71.6; the cells take the colour of a corner node, at most
  // one cell (2/40 or 2/20 of the axis) away, which changes the value by
  // under 10 x 2 x 0.1 x 1.4 = 2.8, so the ramp position by under 0.14.
  const OoColor low = RampColor(0.0);
  EXPECT_LE(ColorDistance(picture.At(0.0, 0.0), low), 40);
  for (const double value : {53.0, 57.5, 62.5, 67.5, 71.6})
    for (const auto& [a, b] : PointsOfValue(value)) {
      const double x = RampPosition(*lastData, value);
      int best = 255;
      for (double dx = -0.14; dx <= 0.14 + 1e-9; dx += 0.02)
        best = std::min(best, ColorDistance(picture.At(a, b), RampColor(x + dx)));
      // 12: the 3 x 3 average may mix two neighbouring cells' colours.
      EXPECT_LE(best, 12) << "value " << value << " at A " << a << " B " << b;
    }
  // The centre and the corners are told apart.
  EXPECT_GT(ColorDistance(picture.At(0.0, 0.0), RampColor(RampPosition(*lastData, 71.6))), 100);
}

TEST_F(ContourExportTest, TheBandedPictureFillsTheRingsBetweenTheCircles) {
  ScopedPref banded(GetGraphPrefs(), OoGraphPrefs::kContourBackground, OoValue("BANDED"));
  ASSERT_TRUE(ExportGraphImageByName(Path("banded.png"), "Contour", kGraphViewModel, analysis));
  ASSERT_TRUE(lastData);
  Picture picture(Path("banded.png"));
  ASSERT_TRUE(picture.IsValid());
  // Bands (52, 55), (55, 60), (60, 65), (65, 70), (70, 72), each in the
  // ramp colour of its middle; sampled at a value inside each band.
  const struct Band {
    double low, high, sample;
  } bands[] = {{52, 55, 53.0}, {55, 60, 57.5}, {60, 65, 62.5}, {65, 70, 67.5}, {70, 72, 71.2}};
  for (const Band& band : bands) {
    const OoColor expected = RampColor(RampPosition(*lastData, (band.low + band.high) / 2.0));
    for (const auto& [a, b] : PointsOfValue(band.sample))
      EXPECT_LE(ColorDistance(picture.At(a, b), expected), 2) << "band " << band.low << " at A " << a << " B " << b;
  }
  EXPECT_LE(ColorDistance(picture.At(0.0, 0.0), RampColor(RampPosition(*lastData, 53.5))), 2);
  // Either side of the 60 circle (radius 0.894) the colours differ.
  const double inside = 0.87 / std::sqrt(2.0);
  const double outside = 0.92 / std::sqrt(2.0);
  EXPECT_GT(ColorDistance(picture.At(inside, inside), RampColor(RampPosition(*lastData, 62.5))), 10);
  EXPECT_LE(ColorDistance(picture.At(outside, outside), RampColor(RampPosition(*lastData, 62.5))), 2);
}

}  // namespace
