// One run at a time in an add-on tree: the hand-off files, the sound log and the saves of the
// tree are written under fixed names, so a second run in the same tree would read what the
// first wrote for its own crew. A run holds its tree from its start to its stop; another run
// (in this process or any other) that asks for the same tree is refused.
#pragma once

#include <string>

namespace sim {

// Holds the tree at root for this run. False, with the reason in *problem, when another run
// holds it or the tree cannot be held. The tree is held until ReleaseTree, or until the
// process ends, however it ends.
bool HoldTree(const std::string& root, std::string* problem);
// Lets the tree go; nothing when none is held.
void ReleaseTree();

}  // namespace sim
