#include "graphs/BisectLine.h"

#include "foundation/OoColor.h"

BisectLine::BisectLine(double value, const OoPoint& first, const OoPoint& second)
    : TLine(first, second, StandardColor(1)), m_value(value) {}

BisectLine::~BisectLine() = default;
