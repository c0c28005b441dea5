#pragma once
// PredictionSetup: the user's choices for a point prediction: significance
// levels of the prediction and of the confirmation report, tolerance
// proportion, second-order propagation of error, the number of future
// observations a prediction interval is for, which interval ends to show and
// the selected confirmation data set. A plain record copied by value; the
// view that shows the prediction owns it and each report and prediction
// keeps a copy.
#include <string>
#include <vector>

// Interval ends shown: the lower bound only, the upper only, both; any other
// value counts as both.
inline constexpr int kPredictionLowerOnly = 1;
inline constexpr int kPredictionUpperOnly = 2;
inline constexpr int kPredictionTwoSided = 3;

struct PredictionSetup {
  // Empty texts, the math defaults, confirmation alpha = alpha, n = 1, the
  // side choices.
  PredictionSetup();

  // alpha, side, tolerance proportion and the second-order flag from the
  // math preferences; the confirmation alpha, n and the texts stay, and so
  // does the side when the caller chose it (sideChosen).
  void LoadMathDefaults();
  // The run id as decimal text; a negative id empties it.
  void SetRunId(int id);
  // -1 when the run id text is empty, else the text as an int.
  int GetRunId() const;
  // The ids as decimal texts joined with "|".
  void SetRunIdChoices(const std::vector<int>& ids);

  double confirmationAlpha = 0.05;
  double alpha = 0.05;
  double toleranceProportion = 0.99;
  int secondOrder = 0;
  int n = 1;
  std::string runIdText;
  int side = kPredictionTwoSided;
  // A script's intervalBound fixes the side for every report written.
  bool sideChosen = false;
  std::string sideChoices;
  std::string runIdChoices;
};
