#pragma once
// Choosing one of k branches by a number answer.

namespace shelfmark {

// Rounds halves to the even neighbour; 1..k is that branch, 0 (or above k up to 255) is none.
// Below 0 or above 255 raises RunFailure "Illegal function call".
int chooseBranch(float answer, int k);

}  // namespace shelfmark
