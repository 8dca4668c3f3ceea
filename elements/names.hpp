// Names of the kinds, sprites, sounds and fonts of the level elements, each declared once; all are checked at start-up.
#pragma once

#include "engine/names.hpp"

namespace quillo {
// The variables of the kinds below, declared with the kinds.
struct BounceVars;
// Declaring the structs is enough here, since they serve only as template arguments. Code that
// reads their fields needs the header that defines them, as lava.cpp includes elements/lava.hpp.
struct FallBlockVars;
struct LavaSpawnVars;
struct LavaVars;
struct RobotVars;
struct RocketExploVars;
struct TouchfallVars;
}  // namespace quillo

namespace quillo::kinds {
// A plain KindName carries no variables type. KindNameOf ties the name to a struct, so that
// `e.vars(kinds::lava)` yields a LavaVars without a cast at the call. `inline` gives the whole
// program one object per name, however many sources include this header.
inline const Declared<KindName> bad_rock_down{"bad_rock_down"};
inline const Declared<KindName> bad_rock_left{"bad_rock_left"};
inline const Declared<KindName> bad_rock_right{"bad_rock_right"};
inline const Declared<KindName> bad_rock_up{"bad_rock_up"};
inline const Declared<KindName> bigsmokeup{"bigsmokeup"};
inline const Declared<KindNameOf<BounceVars>> bounceside{"bounceside"};
inline const Declared<KindNameOf<BounceVars>> bounceup{"bounceup"};
inline const Declared<KindName> columnBOOM{"columnBOOM"};
inline const Declared<KindName> death{"death"};
inline const Declared<KindName> death_leftright{"death_leftright"};
inline const Declared<KindName> death_updown{"death_updown"};
inline const Declared<KindName> explo{"explo"};
inline const Declared<KindNameOf<FallBlockVars>> fallBlock{"fallBlock"};
// Both robots name the same struct, which lets one builder and one set of handlers serve the two
// kinds.
inline const Declared<KindNameOf<RobotVars>> killerbot_left_right{"killerbot_left_right"};
inline const Declared<KindNameOf<RobotVars>> killerbot_up_down{"killerbot_up_down"};
// The struct must be the one lavaKind hands to `VarTable::of`, because `splash` reaches its
// counters through this name.
inline const Declared<KindNameOf<LavaVars>> lava{"lava"};
inline const Declared<KindNameOf<LavaSpawnVars>> lava_spawn{"lava_spawn"};
inline const Declared<KindName> newSmoke{"newSmoke"};
inline const Declared<KindName> platform{"platform"};
inline const Declared<KindName> rocket{"rocket"};
// A rocket turns into this kind in place on hitting a falling block or a death block; only the
// blast has variables.
inline const Declared<KindNameOf<RocketExploVars>> rocket_explo{"rocket_explo"};
inline const Declared<KindName> smokeSpawner{"smokeSpawner"};
inline const Declared<KindName> smokeup{"smokeup"};
inline const Declared<KindName> steel{"steel"};
inline const Declared<KindName> tnt{"tnt"};
inline const Declared<KindNameOf<TouchfallVars>> touchfall{"touchfall"};
}  // namespace quillo::kinds

namespace quillo::tags {
inline const Declared<TagName> block{"block"};
// Lava, its source, the robots and the moving death blocks carry this tag; the still `death` block
// does not.
inline const Declared<TagName> hazard{"hazard"};
// Drops, robots and moving death blocks pair this tag with `pause` and `resume` handlers. The lava
// source has neither the tag nor the handlers.
inline const Declared<TagName> pausable{"pausable"};
inline const Declared<TagName> rock{"rock"};
}  // namespace quillo::tags

namespace quillo::sprites {
inline const Declared<SpriteName> badRock_s{"badRock_s"};
inline const Declared<SpriteName> bigsmokeup_s{"bigsmokeup_s"};
inline const Declared<SpriteName> bounceblockHori_s{"bounceblockHori_s"};
inline const Declared<SpriteName> bounceblockHori_si{"bounceblockHori_si"};
inline const Declared<SpriteName> bounceblockVert_s{"bounceblockVert_s"};
inline const Declared<SpriteName> bounceblockVert_si{"bounceblockVert_si"};
inline const Declared<SpriteName> columnBOOM_s{"columnBOOM_s"};
inline const Declared<SpriteName> death_s{"death_s"};
inline const Declared<SpriteName> deathLeftright_s{"deathLeftright_s"};
inline const Declared<SpriteName> deathUpdown_s{"deathUpdown_s"};
// Lava drops switch to this once dead or after burning through a block, so the entity lives on
// unseen until its timer removes it.
inline const Declared<SpriteName> emptySprite{"emptySprite"};
inline const Declared<SpriteName> explo_s{"explo_s"};
inline const Declared<SpriteName> fallBlock_s{"fallBlock_s"};
// Sprite names are spelled differently from their kinds (`killerbot_left_right` here), so each
// kind has to be given its sprite explicitly.
inline const Declared<SpriteName> killerbotLeftRight_s{"killerbotLeftRight_s"};
inline const Declared<SpriteName> killerbotUpDown_s{"killerbotUpDown_s"};
inline const Declared<SpriteName> lava_s{"lava_s"};
inline const Declared<SpriteName> lavaSpawn_s{"lavaSpawn_s"};
inline const Declared<SpriteName> newSmoke_s{"newSmoke_s"};
inline const Declared<SpriteName> platform_s{"platform_s"};
inline const Declared<SpriteName> rocket_explo_s{"rocket_explo_s"};
inline const Declared<SpriteName> rocket_s{"rocket_s"};
inline const Declared<SpriteName> smokeSpawner_s{"smokeSpawner_s"};
inline const Declared<SpriteName> smokeup_s{"smokeup_s"};
inline const Declared<SpriteName> steel_s{"steel_s"};
inline const Declared<SpriteName> tnt_s{"tnt_s"};
inline const Declared<SpriteName> touchfall_s{"touchfall_s"};
}  // namespace quillo::sprites

namespace quillo::sounds {
inline const Declared<SoundName> blockdestroy_sfx{"blockdestroy_sfx"};
inline const Declared<SoundName> bounce_sfx{"bounce_sfx"};
// Played by lava itself as well as by `killPlayer`, since a burning drop restarts the room without
// calling that function.
inline const Declared<SoundName> death_sfx{"death_sfx"};
inline const Declared<SoundName> fall_sfx{"fall_sfx"};
inline const Declared<SoundName> lava_sfx{"lava_sfx"};
inline const Declared<SoundName> robot_sfx{"robot_sfx"};
// Robots use this for their throws, and the left-right one also asks whether it is playing, so any
// other source of the sound holds that robot's own back.
inline const Declared<SoundName> rocketfire_sfx{"rocketfire_sfx"};
inline const Declared<SoundName> rockethit_sfx{"rockethit_sfx"};
}  // namespace quillo::sounds
