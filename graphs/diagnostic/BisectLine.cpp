/*
 * Builds a line placed by its two points alone; the value is only stored.
 */
#include "graphs/diagnostic/BisectLine.h"

#include "foundation/values/OoColor.h"

BisectLine::BisectLine(double value, const OoPoint& first, const OoPoint& second)
    : TLine(first, second, StandardColor(1)), m_value(value) {}

BisectLine::~BisectLine() = default;
