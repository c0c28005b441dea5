/*
 * Lets long candidate passes stop on a cancel request, but only on threads that hold a Watch.
 */
#include "optimal/criteria/OoCandidatePassCancel.h"

#include "foundation/runtime/CancelException.h"
#include "foundation/runtime/RunWithProgress.h"
#include "numerics/NarrowProduct.h"

#include <utility>

namespace {

thread_local bool t_watching = false;
OoCandidatePassCancel::Observer g_observer;

}  // namespace

// Saving the earlier flag lets watches nest: when an inner one ends, the outer one is still in
// force.
OoCandidatePassCancel::Watch::Watch() : m_previous(std::exchange(t_watching, true)) {}

OoCandidatePassCancel::Watch::~Watch() { t_watching = m_previous; }

void OoCandidatePassCancel::Check(arma::uword first, arma::uword count) {
  if (!t_watching || count <= kFormBlockThreshold) return;
  if (g_observer) g_observer(first);
  if (IsCancelRequested()) throw CancelException(kCancelledBuildText);
}

void OoCandidatePassCancel::SetObserver(Observer observer) { g_observer = std::move(observer); }
