// What several level elements do alike: the rings they leave, a smoke trail, shattering a
// block, and killing the player.
#pragma once

#include "engine/entity.hpp"
#include "engine/kind.hpp"
#include "engine/names.hpp"
#include "engine/types.hpp"

namespace quillo {

class Game;

inline constexpr Colour kRingWhite{255, 255, 255};
inline constexpr Colour kRingBlack{0, 0, 0};
inline constexpr Colour kRingLime{0, 255, 0};

// A small ring that grows and fades, drawn above or below the entities.
void ring(Game& g, double x, double y, Colour colour, bool above);
// One `newSmoke` within 10 units of the entity, on each axis.
void smokeTrail(Game& g, const Entity& e);
// For blocks that explosions break: every frame of contact sets the timer to 2 again, so the
// block goes (by that timer) 2 frames after its last frame of contact.
CollisionReaction breakAfterExplosion(int timer);
void removeSelf(Game& g, Entity& e);
// The block goes with a white ring where it stood and `blockdestroy_sfx`.
void shatter(Game& g, Entity& block);
// `death_sfx`, then the level starts again.
void killPlayer(Game& g);
// Plays a sound at a volume drawn between `low` and `high`.
void playAtRandomVolume(Game& g, const SoundName& sound, double low, double high);

}  // namespace quillo
