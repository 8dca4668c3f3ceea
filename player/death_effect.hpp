// What the player sees when the figure dies or falls out: a puff and the figure fading where it
// was, and a flash of the screen's edges. The restart of the level is not delayed by it.
#pragma once

namespace quillo {

class Game;

void showDeath(Game& g);

}  // namespace quillo
