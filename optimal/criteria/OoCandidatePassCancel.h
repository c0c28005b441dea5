#pragma once
// OoCandidatePassCancel: the cancel inside the criteria's long passes over a
// large candidate set (making the forms of every candidate afresh, applying
// the waiting moves to them). A trial of a search that ends on a cancel
// watches it on its thread (Watch); each such pass then looks at the cancel
// flag the search's progress sets (one atomic read) every
// kCandidatesPerCheck candidates and leaves with CancelException, so that a
// trial in the middle of a pass over hundreds of thousands of candidates
// ends at once. Passes over at most kFormBlockThreshold candidates, and every
// pass on a thread that does not watch, never look: their values and their
// order of work are those of a pass without the check.
#include <armadillo>

#include <functional>

class OoCandidatePassCancel {
 public:
  static constexpr arma::uword kCandidatesPerCheck = 4096;

  // Watches the cancel on this thread while alive.
  class Watch {
   public:
    Watch();
    ~Watch();
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;

   private:
    bool m_previous;
  };

  // Before the candidates from first on of a pass over count of them:
  // CancelException when count is above kFormBlockThreshold, this thread
  // watches and the cancel is asked for.
  static void Check(arma::uword first, arma::uword count);

  // Told the first candidate of every check made (for the tests, which
  // count the candidates a pass goes on to after a cancel).
  using Observer = std::function<void(arma::uword first)>;
  static void SetObserver(Observer observer);
};
