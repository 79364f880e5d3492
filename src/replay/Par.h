// Par: the fewest clicks known to clear each stage of a series, read from the
// series' par.ini (one line "NNN=CLICKS" per stage, with "*" after the number
// when it is only the best known and not proven the fewest). A clear in par
// clicks or fewer earns a medal.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace quillane {

struct ParEntry {
  int Clicks = 0;
  bool Proven = false;  // no play with fewer clicks clears the stage
};

// Stage number -> par. Blank lines, lines starting with '#' or ';' and section
// lines are passed over, as is any line that is not NNN=CLICKS[*].
using ParTable = std::map<int, ParEntry>;

// Parses the text of a par file.
ParTable ParseParTable(std::string_view text);

// Reads a par file; a missing or unreadable file gives an empty table (a series
// without par simply shows none).
ParTable ReadParTable(const std::string& path);

// Whether a clear with `clicks` clicks earns the medal of a stage whose par is `par`.
inline bool EarnsMedal(int clicks, const ParEntry& par) { return par.Clicks > 0 && clicks <= par.Clicks; }

}  // namespace quillane
