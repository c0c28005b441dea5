#pragma once
// The reason a response's analysis view gives, in place of its window, when
// the response column holds no usable data (OoAnalysisData::HasNoData). Every
// analysis step and the model graphs show the same words.

inline constexpr const char* kNoResponseDataReason =
    "The response column doesn't have any data. Please enter data in the response column.";
