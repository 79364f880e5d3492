// A hint for the player of a stage alone: the solver asked from the moment the
// play stands at for a play that still clears, and the next click of it.
#pragma once

#include <vector>

#include "app/PlayCore.h"
#include "kit/Solver.h"

namespace quillane::solver {

struct HintAnswer {
  enum class Kind {
    Click,     // Next is the next click of a play that clears
    NoClick,   // the play clears as it stands, with no more clicks
    NoClear,   // every way the arrows can still face was tried: no clear is left
    NotFound,  // the search gave up within its budget (nothing is known)
  };
  Kind Result = Kind::NotFound;
  Click Next;                  // the click, with the frame count it is made at
  std::vector<Click> Clicks;   // all the clicks still to make, Next first
  long Nodes = 0;
  double Seconds = 0;
};

// Searches on from `from` (a moment of a live play) within `nodes` expanded nodes.
HintAnswer HintFrom(const TPlaySnapshot& from, long nodes = 60000, const KeepGoing& keepGoing = {});

}  // namespace quillane::solver
