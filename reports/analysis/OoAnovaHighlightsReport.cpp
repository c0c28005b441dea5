/*
 * Writes the annotated analysis of variance report, in which tables alternate with paragraphs that
 * explain the figures. The free functions turn statistics into lines of text without touching a
 * report, and an empty result means there is nothing to say. WriteAnnotation puts such lines out
 * in the annotation colour and then sets the body colour again. Write fixes the order of the
 * sections and hands the F tests to WriteTestParagraphs. The list of significant terms is made
 * once, when the report is constructed, and quoted later in the note on the term p-values.
 */
#include "reports/analysis/OoAnovaHighlightsReport.h"

#include "analysis/regression/OoRegressionTerm.h"
#include "analysis/response/TermMarkup.h"
#include "design/object/OoDesign.h"
#include "factors/factor/FactorCodings.h"
#include "factors/factor/FactorTypes.h"
#include "foundation/values/MissingValues.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "foundation/text/RichText.h"
#include "foundation/text/StringUtils.h"
#include "numerics/FitStatistics.h"
#include "numerics/OoFTest.h"
#include "preferences/groups/OoColorPrefs.h"
#include "preferences/groups/OoMathPrefs.h"

#include <boost/format.hpp>

#include <algorithm>

namespace {

constexpr int kBlack = 1;
constexpr int kRed = 5;
// Counted in plain characters by WrapSentence, whose text may carry markup. WrapParagraph uses the
// separate, wider limit below and counts the string as it stands.
constexpr std::size_t kParagraphWidth = 85;
// The widest line of a paragraph that WrapParagraph breaks.
constexpr std::size_t kNoteWidth = 98;
constexpr int kAnovaReportElement = 63;
constexpr int kReportTypeAttribute = 64;
constexpr int kAnovaSectionElement = 65;
constexpr int kCoefficientRow = 77;
constexpr int kPopOutMark = 3426;

// Read from the preferences on each call, so the notes follow the current threshold and not a
// fixed 0.05.
double Alpha() { return GetMathPrefs().GetDouble(OoMathPrefs::kSignificanceThreshold); }

// 100 max(p, 0.0001): a p-value below 0.0001 reads 0.01%.
double Percent(double p) { return 100.0 * std::max(p, 0.0001); }

// The pattern must take exactly one value, because boost::format throws by default when the number
// of arguments differs. A literal percent sign is written as %%.
std::string Format(const char* pattern, double a) { return (boost::format(pattern) % a).str(); }

// The two values fill the placeholders from left to right, so the pattern has to name them in that
// order.
std::string Format(const char* pattern, double a, double b) { return (boost::format(pattern) % a % b).str(); }

// Breaks a sentence longer than the paragraph width (counted in plain
// characters) before the first blank after its 85th plain character; the
// next line starts with that blank.
std::vector<std::string> WrapSentence(const std::string& sentence) {
  std::vector<std::string> lines;
  std::string rest = sentence;
  // A sentence of exactly 85 plain characters is still returned whole. The loop below also takes a
  // remainder of 85, and breaks it if a blank follows.
  if (RichTextToPlain(rest).size() <= kParagraphWidth) return {rest};
  while (RichTextToPlain(rest).size() >= kParagraphWidth) {
    // The plain text tells which character stands 85th, and the same character is then looked for
    // in the marked-up text from index 84 on. The break goes at the first blank from there. If the
    // 85th character of an unmarked sentence is itself a blank, the line has 84 characters.
    const char mark = RichTextToPlain(rest)[kParagraphWidth - 1];
    const std::size_t at = rest.find(mark, kParagraphWidth - 1);
    const std::size_t blank = at == std::string::npos ? std::string::npos : rest.find(' ', at);
    // With no blank left to break at, the rest stays on one line whatever its length. Clearing it
    // keeps the push after the loop from adding it twice.
    if (blank == std::string::npos) {
      lines.push_back(rest);
      rest.clear();
      break;
    }
    lines.push_back(rest.substr(0, blank));
    // The blank is kept at the head of the rest, so the pieces put together give the sentence
    // again. Each round removes at least 84 characters, which is what ends the loop.
    rest = rest.substr(blank);
  }
  if (!rest.empty()) lines.push_back(rest);
  return lines;
}

// A paragraph broken before the word that would take a line past the
// paragraph width (a longer word stands on a line of its own).
std::vector<std::string> WrapParagraph(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    // The 1 is the blank that would join the word to the line. A line of 92 characters still takes
    // a word of 5, making 98, while a word of 6 starts a new line. The test for an empty line
    // keeps a very long word from producing a blank line before it.
    if (!line.empty() && line.size() + 1 + word.size() > kNoteWidth) {
      lines.push_back(line);
      line.clear();
    }
    // Two blanks in a row yield an empty word, which is skipped, so runs of blanks shrink to one.
    if (!word.empty()) line += (line.empty() ? "" : " ") + word;
    start = end + 1;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

// ---------------------------------------------------------------- paragraph builders

std::string ListSignificantTerms(const OoRegressionTermList& terms, const OoSumSquares& residual, bool reml,
                                 const std::string& linearMixtureName) {
  // Without residual degrees of freedom there is no error term to test against, so no term can be
  // listed.
  if (residual.df <= 0) return std::string();
  const double alpha = Alpha();
  const double s2 = residual.MeanSquare();
  // A mixture's linear blending terms are tested together, in the row of
  // the linear mixture, and are named by it.
  const bool mixtureRow = !linearMixtureName.empty() && std::any_of(terms.begin(), terms.end(), [](const auto& term) {
    return term->GetTerm().GetKind() == kTermLinearMixture;
  });
  std::string list;
  for (const auto& termPointer : terms) {
    const OoRegressionTerm& term = *termPointer;
    // The number of columns serves as the numerator degrees of freedom of the term's test, and a
    // term without columns is skipped below before anything is divided by it.
    const int c = term.GetColumnCount(false);
    const bool linearMixture = mixtureRow && term.GetTerm().GetKind() == kTermLinearMixture;
    // The linear mixture row is let through even if it does not count as a model term, since it
    // stands for the blending terms that the next line leaves out.
    if ((!term.IsModelTerm(false) && !linearMixture) || c < 1) continue;
    if (mixtureRow && term.IsLinearMixture()) continue;
    // Starts as missing, and the test after both branches skips a term whose p-value is still
    // missing.
    double p = kMissingValue;
    // With REML each term has its own denominator degrees of freedom, so the common residual is
    // not used. The p-value is worked out from the term's F value where there is one; a term with
    // only a change in deviance uses its stored p-value.
    if (reml) {
      if (IsMissing(term.denominatorDf) || term.denominatorDf <= 0) continue;
      if (IsMissing(term.fValue) && IsMissing(term.deltaDeviance)) continue;
      p = IsMissing(term.fValue) ? term.pValue : OoFTest(term.fValue, c, term.denominatorDf).p;
    } else {
      if (IsMissing(term.ss.ss)) continue;
      // Tests the term's mean square against that of the residual. A sum of squares of 30 on 2
      // columns with a residual mean square of 5 compares 15 with 5, on 2 and residual.df degrees
      // of freedom.
      p = MakeFTest(term.ss.ss / c, s2, c, residual.df).p;
    }
    // The comparison is strict: a p-value equal to the threshold is not listed. Writing it as a
    // negated less-than also drops a NaN.
    if (IsMissing(p) || !(p < alpha)) continue;
    std::string name = linearMixture ? linearMixtureName : term.GetName(true, -1);
    // Changes the name in place, so the finished list can contain markup; this is why WrapSentence
    // measures the plain text.
    ConvertPowersToMarkup(name);
    // AnovaNoteTermPValues looks for this comma to choose between singular and plural, so a change
    // of separator must be made in both places.
    if (!list.empty()) list += ", ";
    list += name;
  }
  return list;
}

// Returns the two lines of one sentence for a model F test; the caller leaves out missing values
// beforehand. With a threshold of 0.05, a p of 0.03 reads as significant, 0.07 only states a 7.00%
// chance, and 0.3 reads as not significant.
std::pair<std::string, std::string> AnovaNoteModelF(double f, double p) {
  const double alpha = Alpha();
  // A p-value that differs from the threshold only by rounding counts as significant, so the
  // wording does not flip on the last digits.
  if (p <= alpha || IsNearlyEqual(p, alpha, 3e-12, true, kNearlyEqualFloor))
    return {Format("The Model F-value of %.2f implies the model is significant. There is only", f),
            Format("a %.2f%% chance that an F-value this large could occur due to noise.", Percent(p))};
  // Reached only by p-values above the threshold, so this middle wording disappears if the
  // threshold is set to 0.1 or more.
  if (p < 0.1)
    return {Format("The Model F-value of %.2f implies there is a %.2f%% chance that an F-value", f, Percent(p)),
            "this large could occur due to noise."};
  return {Format("The Model F-value of %.2f implies the model is not significant relative to the noise. There is a", f),
          Format("%.2f %% chance that a F-value this large could occur due to noise.", Percent(p))};
}

// Expects the comma-separated list built by ListSignificantTerms, or an empty string if no term is
// significant. The caption is the column heading to quote. The lower limit follows the preference,
// while the upper one is fixed at 0.1.
std::vector<std::string> AnovaNoteTermPValues(const std::string& terms, const std::string& caption) {
  std::vector<std::string> lines;
  lines.push_back("Values of \"" + caption + "\"" +
                  Format(" less than %.4f indicate model terms are significant. ", Alpha()));
  if (terms.empty()) {
    lines.push_back("In this case there are no significant model terms. ");
  } else {
    const bool several = terms.find(',') != std::string::npos;
    const std::string sentence = several ? "In this case " + terms + " are significant model terms. "
                                         : "In this case " + terms + " is a significant model term. ";
    // The sentence with the terms is the one part of unknown length, so it alone is wrapped; the
    // other lines are already cut to size.
    for (const std::string& line : WrapSentence(sentence)) lines.push_back(line);
  }
  lines.push_back("Values greater than 0.1000 indicate the model terms are not significant. ");
  lines.push_back("If there are many insignificant model terms (not counting those required to support hierarchy), ");
  lines.push_back("model reduction may improve your model.");
  return lines;
}

// Picks the wording by the sign of the predicted value first and by its distance from the adjusted
// value second. No lines come back for a missing predicted value, and WriteAnnotation then prints
// nothing.
std::vector<std::string> AnovaNotePredRSquared(double predicted, double adjusted) {
  if (IsMissing(predicted)) return {};
  if (predicted < -3e-12)
    return {"A negative \"Pred R-Squared\" implies that the overall mean may be a better predictor of your ",
            "response than the current model."};
  if (IsNearlyEqual(predicted, 0.0, 3e-12, true, kNearlyEqualFloor))
    return {"A zero \"Pred R-Squared\" implies that using the overall mean makes predictions just as well as",
            "the current model."};
  // Checked only now because the negative and zero cases above do not need the adjusted value.
  if (IsMissing(adjusted)) return {};
  // The difference is signed, so a predicted value above the adjusted one also counts as
  // agreement. For an adjusted 0.85, a predicted 0.70 differs by 0.15 and agrees, while 0.60
  // differs by 0.25 and gets the warning below.
  if (predicted > 3e-12 && adjusted - predicted < 0.2)
    return {Format("The \"Pred R-Squared\" of %.4f is in reasonable agreement with the \"Adj R-Squared\" of %.4f;",
                   predicted, adjusted),
            "i.e. the difference is less than 0.2."};
  if (predicted > 0 && adjusted - predicted >= 0.2)
    return {Format("The \"Pred R-Squared\" of %.4f is not as close to the \"Adj R-Squared\" of %.4f as one might",
                   predicted, adjusted),
            "normally expect;  i.e. the difference is more than 0.2. This may indicate a large block effect",
            "or a possible problem with your model and/or data. Things to consider are model reduction,",
            "response transformation, outliers, etc. All empirical models should be tested by doing",
            "confirmation runs."};
  return {};
}

std::vector<std::string> AnovaNoteCodedEquation() {
  return {"The equation in terms of coded factors can be used to make predictions about the response for",
          "given levels of each factor. By default, the high levels of the factors are coded as +1 and the",
          "low levels of the factors are coded as -1. The coded equation is useful for identifying the",
          "relative impact of the factors by comparing the factor coefficients."};
}

// Composes the text from the kinds of variables in the equation. A componentCoding below zero
// means that no mixture components are involved; if there are no categoric factors either, the
// fixed text above serves.
std::vector<std::string> AnovaNoteCodedEquation(const OoEquationWords& words) {
  const bool factors = words.numeric || words.categoric;
  if (words.componentCoding < 0 && !words.categoric) return AnovaNoteCodedEquation();
  // The pieces appended from here on carry their own leading blank, so a new piece needs one too
  // or two words will run together.
  std::string text = "The equation in terms of ";
  if (words.componentCoding >= 0)
    text += CodingName(words.componentCoding) + (factors ? " components and coded factors" : " components");
  else
    text += "coded factors";
  text += " can be used to make predictions about the response for given ";
  if (words.componentCoding >= 0)
    text += factors ? "proportions of each component and levels of each factor." : "proportions of each component.";
  else
    text += "levels of each factor.";
  // The sentence must match the coding that produced the coefficients. Any coding from zero up
  // that is not one of the three named here is described as being in the units of the mixture.
  if (words.componentCoding == kCodingLPseudo)
    text += " Each component is coded from 0 at its lower limit, the coded components of a blend summing to 1.";
  else if (words.componentCoding == kCodingUPseudo)
    text += " Each component is coded from 0 at its upper limit, the coded components of a blend summing to 1.";
  else if (words.componentCoding == kCodingReal)
    text += " Each component is coded as its share of the mixture total, the shares of a blend summing to 1.";
  else if (words.componentCoding >= 0)
    text += " Each component is in the units of the mixture.";
  if (words.numeric)
    text += words.categoric || words.componentCoding >= 0
                ? " By default, the high levels of the numeric factors are coded as +1 and the low levels as -1."
                : " By default, the high levels of the factors are coded as +1 and the low levels as -1.";
  // For a nominal factor with three levels, A[1] takes the values +1, 0, -1 over the levels and
  // A[2] takes 0, +1, -1; the last level has no column of its own.
  if (words.categoric)
    text +=
        " A categoric factor has one coded column per level but the last (A[1], A[2], ...): each nominal"
        " column is +1 at its own level, -1 at the last level and 0 at the others (two levels are coded -1"
        " and +1), and an ordinal factor's columns are its orthogonal polynomial contrasts.";
  text += words.componentCoding >= 0
              ? (factors ? " The coded equation is useful for identifying the relative impact of the components and"
                           " factors by comparing their coefficients."
                         : " The coded equation is useful for identifying the relative impact of the components by"
                           " comparing the component coefficients.")
              : " The coded equation is useful for identifying the relative impact of the factors by comparing the"
                " factor coefficients.";
  // The length depends on the pieces chosen, so the line breaks are worked out here instead of
  // being written into the text.
  return WrapParagraph(text);
}

std::vector<std::string> AnovaNoteActualEquation() {
  return {"The equation in terms of actual factors can be used to make predictions about the response for",
          "given levels of each factor. Here, the levels should be specified in the original units for",
          "each factor. This equation should not be used to determine the relative impact of each factor",
          "because the coefficients are scaled to accommodate the units of each factor and the intercept",
          "is not at the center of the design space."};
}

// The real flag changes what the reader is told to enter: shares of the mixture total if it is
// set, amounts in the mixture's original units if not. Without components it has no effect,
// because the fixed text is returned.
std::vector<std::string> AnovaNoteActualEquation(const OoEquationWords& words, bool real) {
  if (words.componentCoding < 0) return AnovaNoteActualEquation();
  const bool factors = words.numeric || words.categoric;
  const std::string units = real ? "real" : "actual";
  std::string text = "The equation in terms of " + units +
                     (factors ? " components and actual factors" : " components") +
                     " can be used to make predictions about the response for given " +
                     (factors ? "amounts of each component and levels of each factor." : "amounts of each component.");
  text += real ? " Here, each component should be specified as its share of the mixture total"
               : " Here, each component should be specified in the original units of the mixture";
  text += factors ? " and each factor in its original units." : ".";
  text += factors ? " This equation should not be used to determine the relative impact of each component or factor"
                    " because the coefficients are scaled to accommodate the units of each."
                  : " This equation should not be used to determine the relative impact of each component because"
                    " the coefficients are scaled to accommodate the units of the mixture.";
  return WrapParagraph(text);
}

std::vector<std::string> AnovaNoteNextSteps() {
  return {"Proceed to Diagnostic Plots (the next icon in progression). Be sure to look at the:",
          "   1) Normal probability plot of the studentized residuals to check for normality of residuals.",
          "   2) Studentized residuals versus predicted values to check for constant error.",
          "   3) Externally Studentized Residuals to look for outliers, i.e., influential values.",
          "   4) Box-Cox plot for power transformations."};
}

void OoBasicAnovaReport::WriteAnnotation(const std::vector<std::string>& lines, bool red) {
  // Done even when there are no lines, so a call with an empty list still resets the style, but it
  // leaves the colour alone and adds no blank row.
  SetStyle(0, true);
  if (lines.empty()) return;
  SetTextColor(GetColorPrefs().GetColor(OoColorPrefs::kHighlitedTextColor));
  for (const std::string& line : lines) WriteLine(line, -1, -1);
  NextRow();
  // Sets red or black according to the argument and does not bring back the colour in use before
  // the call. A caller writing in some other colour must set it again.
  SetTextColor(StandardColor(red ? kRed : kBlack));
}

// ---------------------------------------------------------------- the report

OoAnovaHighlightsReport::OoAnovaHighlightsReport(std::shared_ptr<AnovaResults> results, OoDesign* design,
                                                 std::shared_ptr<AnovaResults> unadjusted)
    : OoBasicAnovaReport(std::move(results), design, std::move(unadjusted)),
      m_significantTerms(ListSignificantTerms(m_results->anovaRows, m_results->residual, false,
                                              m_hasMixture ? MixtureModelName(m_results->mixtureGroups) : "")) {}

std::unique_ptr<OoAnovaHighlightsReport> CreateAnovaHighlightsReport(std::shared_ptr<AnovaResults> results,
                                                                     OoDesign* design,
                                                                     std::shared_ptr<AnovaResults> unadjusted) {
  // Lives until the function returns, so it spans the construction, during which the terms are
  // tested.
  OoWaitCursor wait;
  return std::make_unique<OoAnovaHighlightsReport>(std::move(results), design, std::move(unadjusted));
}

// The note follows the equation it explains, and EquationWords supplies the kinds of variables to
// mention. The text colour is black afterwards, because false is passed for red.
void OoAnovaHighlightsReport::WriteCodedEquation() {
  OoBasicAnovaReport::WriteCodedEquation();
  WriteAnnotation(AnovaNoteCodedEquation(EquationWords()), false);
}

// The same flag goes to the base class and to the note, so the instructions match the units of the
// equation just written.
void OoAnovaHighlightsReport::WriteActualEquation(bool real) {
  OoBasicAnovaReport::WriteActualEquation(real);
  WriteAnnotation(AnovaNoteActualEquation(EquationWords(), real), false);
}

void OoAnovaHighlightsReport::WriteTwoWaysParagraph() {
  const std::string boldOn = MakeRichCode(kRichBold, true), boldOff = MakeRichCode(kRichBold, false);
  NextRow();
  SetStyle(0, true);
  WriteLine(boldOn + "Center Points Detected:" + boldOff + " The ANOVA is presented in two ways:", -1, -1);
  NextRow();
  // Each description is written in the colour member of its own model, and the text goes back to
  // black at the end for the tables that follow.
  SetTextColor(m_adjustedColor);
  WriteLine(
      "   " + boldOn + "Adjusted model:" + boldOff + "  The factorial model includes a curvature term, which separates",
      -1, -1);
  WriteLine("   the curvature from the lack-of-fit sum of squares. The adjusted model provides the factorial", -1, -1);
  WriteLine("   model coefficients you'd get if there were no center points and is used for diagnostics (by default).",
            -1, -1);
  NextRow();
  SetTextColor(m_unadjustedColor);
  WriteLine("   " + boldOn + "Unadjusted model:" + boldOff +
                "  The model coefficients are fit using all the data (including the center",
            -1, -1);
  WriteLine("   points) without a curvature term. The unadjusted model is used to create the model graphs and for", -1,
            -1);
  WriteLine("   optimization predictions.", -1, -1);
  NextRow();
  SetTextColor(StandardColor(kBlack));
}

// Writes the notes on the model, the terms, the curvature and the lack of fit, in that order. The
// threshold passed in is used for the last two; the first two read it for themselves.
void OoAnovaHighlightsReport::WriteTestParagraphs(double alpha) {
  const AnovaResults& r = *m_results;
  const bool red = RedText();
  const OoColor annotation = GetColorPrefs().GetColor(OoColorPrefs::kHighlitedTextColor);
  // With no residual degrees of freedom the first three tests have no denominator, so their notes
  // are all left out.
  if (r.residual.df != 0) {
    SetTextColor(annotation);
    if (r.model.df != 0) {
      const OoFTest test = MakeFTest(r.model.ss / r.model.df, r.residual.MeanSquare(), r.model.df, r.residual.df);
      if (!IsMissing(test.F) && !IsMissing(test.p)) {
        const auto [first, second] = AnovaNoteModelF(test.F, test.p);
        WriteLine(first, -1, -1);
        WriteLine(second, -1, -1);
        NextRow();
      }
    } else {
      NextRow();
    }
    SetTextColor(StandardColor(red ? kRed : kBlack));
    // Written even when the model has no degrees of freedom; an empty list then produces the
    // sentence that there are no significant terms.
    WriteAnnotation(AnovaNoteTermPValues(m_significantTerms, "Prob > F"), red);

    const int d = r.curvature.df;
    // Skips curvature that is absent or so small a share of the total that it is only rounding
    // noise.
    if (d > 0 && r.curvature.ss / r.correctedTotal.ss >= 3e-12) {
      const OoFTest test = MakeFTest(r.curvature.ss / d, r.residual.MeanSquare(), d, r.residual.df);
      const double f = test.F, p = test.p;
      // Stays empty if the p-value is missing, in which case WriteAnnotation prints no note.
      std::vector<std::string> lines;
      if (!IsMissing(p) && p <= alpha) {
        lines = {Format("The \"Curvature F-value\" of %.2f implies there is significant curvature (as measured by", f),
                 "difference between the average of the center points and the average of the factorial points) in",
                 Format("the design space. There is only a %.2f%% chance that a \"Curvature F-value\" this large",
                        Percent(p)),
                 "could occur due to noise."};
      } else if (!IsMissing(p) && p < 0.1) {
        lines = {
            Format("The \"Curvature F-value\" of %.2f implies there is curvature (as measured by difference between",
                   f),
            "the average of the center points and the average of the factorial points) in the design space.",
            Format("There is only a %.2f%% chance that a \"Curvature F-value\" this large could occur due to",
                   Percent(p)),
            "noise."};
      } else if (!IsMissing(p)) {
        lines = {
            Format("The \"Curvature F-value\" of %.2f implies the curvature (as measured by difference between the", f),
            "average of the center points and the average of the factorial points) in the design space is not",
            Format("significant relative to the noise. There is a %.2f%% chance that a \"Curvature F-value\"",
                   Percent(p)),
            "this large could occur due to noise."};
      }
      WriteAnnotation(lines, red);
    }
  }

  // Pure error is a part of the residual, so it is used only if its degrees of freedom fit within
  // those of the residual.
  if (r.pureError.df > 0 && r.pureError.df <= r.residual.df) {
    // Lack of fit is what the residual holds beyond pure error. A residual of 50 on 10 df with
    // pure error of 20 on 5 df leaves 30 on 5 df, so mean squares of 6 and 4 are compared and F is
    // 1.50.
    OoSumSquares lack = r.residual;
    lack.Subtract(r.pureError);
    if (lack.df > 0 && r.pureError.ss / r.correctedTotal.ss > 3e-12) {
      // Subtracting two nearly equal sums can leave a minute remainder, even a negative one; it is
      // set to zero so that F does not rest on rounding.
      if (r.pureError.ss != 0.0 && lack.ss / r.pureError.ss < 3e-12) lack.ss = 0.0;
      const OoFTest test = MakeFTest(lack.ss / lack.df, r.pureError.ss / r.pureError.df, lack.df, r.pureError.df);
      const double f = test.F, p = test.p;
      std::vector<std::string> lines;
      if (!IsMissing(f)) {
        // Here a large p-value is the welcome result, so the good case comes first. A p exactly at
        // the threshold falls to the last branch and reads as significant, as it does for
        // curvature.
        if (p >= 0.1) {
          lines = {Format("The \"Lack of Fit F-value\" of %.2f implies the Lack of Fit is not significant relative to "
                          "the pure",
                          f),
                   Format("error. There is a %.2f%% chance that a \"Lack of Fit F-value\" this large could occur due",
                          Percent(p)),
                   "to noise. Non-significant lack of fit is good -- we want the model to fit."};
        } else if (p > alpha) {
          lines = {
              Format("The \"Lack of Fit F-value\" of %.2f implies there is a %.2f%% chance that a \"Lack of Fit F-", f,
                     Percent(p)),
              "value\" this large could occur due to noise. Lack of fit is bad -- we want the model to fit.",
              "This relatively low probability (<10%) is troubling."};
        } else {
          lines = {
              Format("The \"Lack of Fit F-value\" of %.2f implies the Lack of Fit is significant. There is only a", f),
              Format("%.2f%% chance that a \"Lack of Fit F-value\" this large could occur due to noise.", Percent(p)),
              "Significant lack of fit is bad -- we want the model to fit."};
        }
      }
      WriteAnnotation(lines, red);
    }
  }
}

// Runs the whole report in a fixed order. The stream's elements and attributes are set before the
// matching BeginReport or BeginSection, and the calls that open the section and the report are
// each paired with an end call below.
void OoAnovaHighlightsReport::Write(OoExportStream& stream, const OoRect& range) {
  const AnovaResults& r = *m_results;
  // The body colour that each annotation goes back to; it is passed along so that the text after a
  // note keeps the report's red or black.
  const bool red = RedText();
  const OoColor annotation = GetColorPrefs().GetColor(OoColorPrefs::kHighlitedTextColor);
  m_notes.SetOutputMode(!stream.IsXmlStream(), stream.SupportsRichText());
  ClearRowMarks();
  stream.ClearAttributes();
  stream.SetDocumentElement(kAnovaReportElement);
  stream.AddAttribute(kReportTypeAttribute, "Annotated");
  BeginReport(stream, range);
  SetNumberFormat(m_format);
  SetTextColor(annotation);
  WriteLine("Use your mouse to right click on individual cells for definitions.", -1, -1);
  SetTextColor(StandardColor(kBlack));
  // Removes the report type attribute before the section element is set, so that it stays with the
  // document element.
  stream.ClearAttributes();
  stream.SetSectionElement(kAnovaSectionElement);
  BeginSection();
  WriteHeader();
  if (m_alternate) WriteTwoWaysParagraph();

  WriteAnovaSection(true);
  SetStyle(0, true);
  NextRow();
  // Read once and shared by the test paragraphs and the note on treatment means, so both apply the
  // same limit.
  const double alpha = Alpha();
  WriteTestParagraphs(alpha);

  // Ends the table of the analysis of variance before the fit statistics are written.
  EndTable();
  WriteFitStatistics();
  NextRow();
  stream.SetRowElement(kCoefficientRow);
  // The predicted R-squared is derived from PRESS, so without PRESS there is nothing to comment
  // on.
  if (!IsMissing(r.press))
    WriteAnnotation(
        AnovaNotePredRSquared(RSquaredFromTotal(r.residual, r.model, r.press), r.residual.AdjustedRSquared(r.model)),
        red);
  const double a = r.adequatePrecision;
  if (!IsMissing(a)) {
    // A ratio of exactly 4 counts as adequate. A missing ratio is caught above, before it could be
    // taken for a large or small number.
    if (a >= 4)
      WriteAnnotation(
          {"\"Adeq Precision\" measures the signal to noise ratio. A ratio greater than 4 is desirable. Your ",
           Format("ratio of %.3f indicates an adequate signal. This model can be used to navigate the design space.",
                  a)},
          red);
    else
      WriteAnnotation(
          {Format("\"Adeq Precision\" measures the signal to noise ratio. A ratio of %.2f indicates an inadequate", a),
           "signal and we should not use this model to navigate the design space."},
          red);
  }
  EndSection();
  WriteCoefficients();
  NextRow();

  // With a single categoric factor the treatment means and their t tests take the place of the
  // equations. If no treatments were stored, the equations are written after all.
  if (m_oneCategoricFactor && !r.treatments.empty()) {
    WriteTreatmentMeans(r.residual.MeanSquare());
    WriteAnnotation({Format("Values of \"Prob > |t|\" less than %.4f indicate the difference in the two treatment "
                            "means ",
                            alpha),
                     "is significant. ",
                     "Values of \"Prob > |t|\" greater than 0.1000 indicate the difference in the two treatment means ",
                     "is not significant. "},
                    red);
  } else {
    WriteFinalEquations();
  }
  // The mark is added only when the report is not itself a pop-out, and before the blank row, so
  // that it belongs to the start of the closing notes.
  if (!IsPopOut()) AddRowMark(kPopOutMark);
  NextRow();
  WriteAnnotation(AnovaNoteNextSteps(), red);
  SetTextColor(annotation);
  WriteLine("If all the model statistics and diagnostic plots are OK, finish up with the Model Graphs icon.", -1, -1);
  // Ends the annotation colour by hand, because this last line is written directly and not through
  // WriteAnnotation.
  SetTextColor(StandardColor(red ? kRed : kBlack));
  NextRow();
  EndReport();
}
