#pragma once

class btDispatcher;

namespace engine {

// Between two things that no contact can turn (static or kinematic
// objects, bodies frozen about every axis) where on their surfaces a
// contact pushes does not matter, only how hard: one point per touching
// pair gives the solver the same push as four. A crowd of walkers, whose
// bodies never turn, otherwise piles up to four points on every pair of
// neighbours as they shuffle round one another, and the solver works
// through each of them every iteration.
//
// Keeps each such pair's deepest point, carrying over the impulses the
// others held (the solver starts from them, so the pair's push does not
// have to build up again from nothing).
void KeepOnePointBetweenUnturnables(btDispatcher& dispatcher);

}  // namespace engine
