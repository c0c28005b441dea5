/*
 * The hook holds its own copy of the metrics, so the caller's object may go away first.
 */
#include "testsupport/ScopedDisplayMetrics.h"

namespace testsupport {

ScopedDisplayMetrics::ScopedDisplayMetrics(const OoDisplayMetrics& metrics)
    : m_previous(SetDisplayMetricsHook([metrics] { return metrics; })) {}

ScopedDisplayMetrics::~ScopedDisplayMetrics() { SetDisplayMetricsHook(m_previous); }

}  // namespace testsupport
