#pragma once
// MakeSharedLabel: the warning label of a graph: at the logical position,
// centred horizontally and with its top there, for the warning text element
// in the label font. The caller adds it to its graph.
#include "foundation/values/OoPoint.h"

#include <memory>
#include <string>

class OoLabel;

std::shared_ptr<OoLabel> MakeSharedLabel(const OoPoint& position, const std::string& text, int rotation,
                                         double sizeFactor);
