// Names of the kinds, sprites, sounds and fonts of the player and the level controls, each declared once; all are checked at start-up.
#pragma once

#include "engine/names.hpp"

namespace quillo {
// The variables of the kinds below, declared with the kinds.
struct AimDrawVars;
// Forward declarations are enough to declare the names; code that reads a field, such as
// `aimline`, also needs the header that defines the struct.
struct ConfirmVars;
struct FollowmeVars;
struct HeadVars;
struct HintVars;
struct LegsVars;
}  // namespace quillo

namespace quillo::kinds {
// The struct in KindNameOf ties a name to its variables, so `e.vars(kinds::legs)` gives a LegsVars
// without a cast. A plain KindName carries no such type.
inline const Declared<KindNameOf<AimDrawVars>> aim_draw{"aim_draw"};
inline const Declared<KindNameOf<HintVars>> aimgone{"aimgone"};
inline const Declared<KindNameOf<HintVars>> change_mode{"change_mode"};
inline const Declared<KindNameOf<HintVars>> click_to_jump{"click_to_jump"};
inline const Declared<KindNameOf<ConfirmVars>> confirm{"confirm"};
inline const Declared<KindName> confirmNO{"confirmNO"};
inline const Declared<KindName> confirmYES{"confirmYES"};
// `isLevelRoom` compares room objects with this same text, so the two must change together.
inline const Declared<KindName> control{"control"};
inline const Declared<KindName> explore_lvl{"explore_lvl"};
// Kind and sprite share this name, as `hitmark` does; the namespaces keep them apart.
inline const Declared<KindName> findGoal{"findGoal"};
// Removes itself at creation except on iOS, so a lookup can find none.
inline const Declared<KindNameOf<FollowmeVars>> followme{"followme"};
inline const Declared<KindName> fro{"fro"};
inline const Declared<KindName> game_to_menu{"game_to_menu"};
// The numbers are the order of the chain: h1 creates h2, and so on until h5 creates nothing.
inline const Declared<KindName> h1{"h1"};
inline const Declared<KindName> h2{"h2"};
inline const Declared<KindName> h3{"h3"};
inline const Declared<KindName> h4{"h4"};
inline const Declared<KindName> h5{"h5"};
inline const Declared<KindNameOf<HeadVars>> head{"head"};
inline const Declared<KindName> hitmark{"hitmark"};
inline const Declared<KindName> jump_prediction{"jump_prediction"};
inline const Declared<KindNameOf<LegsVars>> legs{"legs"};
inline const Declared<KindName> padcursor{"padcursor"};
inline const Declared<KindName> sw{"sw"};
inline const Declared<KindNameOf<HintVars>> then_here_to_jump{"then_here_to_jump"};
// Its mere existence is the paused state: jumping and arming a shot are refused while one is in
// the room.
inline const Declared<KindName> yousure{"yousure"};
inline const Declared<KindName> yousureNO{"yousureNO"};
inline const Declared<KindName> yousureYES{"yousureYES"};
}  // namespace quillo::kinds

namespace quillo::sprites {
// With both hair settings on, this one wins over `cfro`.
inline const Declared<SpriteName> bfro{"bfro"};
inline const Declared<SpriteName> cfro{"cfro"};
inline const Declared<SpriteName> confirm_s{"confirm_s"};
inline const Declared<SpriteName> ExploreLvl_s{"ExploreLvl_s"};
inline const Declared<SpriteName> ExploreLvl_si{"ExploreLvl_si"};
inline const Declared<SpriteName> findGoal{"findGoal"};
inline const Declared<SpriteName> goal_s{"goal_s"};
// Shown for directions below 90 or above 270 degrees; `headL_smooth_s` takes the rest, including
// exactly 90 and 270.
inline const Declared<SpriteName> head_smooth_s{"head_smooth_s"};
inline const Declared<SpriteName> headL_smooth_s{"headL_smooth_s"};
inline const Declared<SpriteName> hitmark{"hitmark"};
inline const Declared<SpriteName> landmark_s{"landmark_s"};
inline const Declared<SpriteName> legs_s{"legs_s"};
inline const Declared<SpriteName> longmenu{"longmenu"};
inline const Declared<SpriteName> mohawk_s{"mohawk_s"};
inline const Declared<SpriteName> padcursor_s{"padcursor_s"};
inline const Declared<SpriteName> rewardswitchOFF_s{"rewardswitchOFF_s"};
inline const Declared<SpriteName> rewardswitchON_s{"rewardswitchON_s"};
// Drawn beside the mode switch in jump mode, `sw_s` in shoot mode.
inline const Declared<SpriteName> sw_jump_s{"sw_jump_s"};
inline const Declared<SpriteName> sw_s{"sw_s"};
inline const Declared<SpriteName> swmode_s{"swmode_s"};
// The switch's look from a press on it until the button is released anywhere.
inline const Declared<SpriteName> swmode_si{"swmode_si"};
inline const Declared<SpriteName> whereami_s{"whereami_s"};
inline const Declared<SpriteName> whereIsGoal_s{"whereIsGoal_s"};
inline const Declared<SpriteName> yousure_s{"yousure_s"};
inline const Declared<SpriteName> yousureNO_s{"yousureNO_s"};
inline const Declared<SpriteName> yousureNO_si{"yousureNO_si"};
inline const Declared<SpriteName> yousureYES_s{"yousureYES_s"};
inline const Declared<SpriteName> yousureYES_si{"yousureYES_si"};
}  // namespace quillo::sprites

namespace quillo::sounds {
// For the second jump in the air; `jump_sfx` is for the one from the ground.
inline const Declared<SoundName> jump2_sfx{"jump2_sfx"};
inline const Declared<SoundName> jump_sfx{"jump_sfx"};
// Played when the body lands falling faster than 2 and has not touched a block since its last
// jump.
inline const Declared<SoundName> land_sfx{"land_sfx"};
inline const Declared<SoundName> levelmusic{"levelmusic"};
inline const Declared<SoundName> menuclick_sfx{"menuclick_sfx"};
// Both menu tracks are faded out when the body is created and stopped 60 frames later, just before
// the level music starts.
inline const Declared<SoundName> menumusic{"menumusic"};
inline const Declared<SoundName> menumusicnotloop{"menumusicnotloop"};
}  // namespace quillo::sounds
