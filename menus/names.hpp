// Names of the kinds, sprites, sounds and fonts of the menus, each declared once; all are checked at start-up.
#pragma once

#include "engine/names.hpp"

namespace quillo {
// The variables of the kinds below, declared with the kinds.
struct CreditsVars;
// Declaring the struct is enough to use it as a template argument here. Code that reads its fields
// must include the header that defines it, level_select.hpp in this case.
struct LevelButtonVars;
struct NextVars;
struct RewardSwitchVars;
struct SettingsCardVars;
}  // namespace quillo

namespace quillo::kinds {
// Being inline, each name is one object shared by every file that includes this header. A plain
// KindName carries no variable type: the back button has no page of its own and works on that of
// next.
inline const Declared<KindName> back{"back"};
// KindNameOf ties the name to its variable struct; the five reward switches share one struct type.
inline const Declared<KindNameOf<RewardSwitchVars>> bfroSwitch{"bfroSwitch"};
inline const Declared<KindName> blacklas{"blacklas"};
inline const Declared<KindName> bluelas{"bluelas"};
// The medal kinds stand here in alphabetical order among the rest. Their medal numbers come from
// kIcons in chapter_list.cpp, where bronze is 1.
inline const Declared<KindName> bronze{"bronze"};
inline const Declared<KindNameOf<RewardSwitchVars>> cfroSwitch{"cfroSwitch"};
inline const Declared<KindName> clear_saves_o{"clear_saves_o"};
// Its handlers take a CreditsVars, which holds the text's position and speed.
inline const Declared<KindNameOf<CreditsVars>> credits_up{"credits_up"};
inline const Declared<KindNameOf<RewardSwitchVars>> destroyerSwitch{"destroyerSwitch"};
inline const Declared<KindName> fwr{"fwr"};
inline const Declared<KindName> gold{"gold"};
inline const Declared<KindName> goToCredits{"goToCredits"};
inline const Declared<KindName> greenlas{"greenlas"};
// The instruction buttons look this kind up by name to change its picture, so the room needs one
// for the pages to show.
inline const Declared<KindName> help_o{"help_o"};
inline const Declared<KindName> instruct{"instruct"};
inline const Declared<KindName> leftArrow{"leftArrow"};
// The five level buttons are also listed alphabetically; kButtonKinds in level_select.cpp puts
// them in level order, and a further button would need a slot there too.
inline const Declared<KindNameOf<LevelButtonVars>> lvl_five{"lvl_five"};
inline const Declared<KindNameOf<LevelButtonVars>> lvl_four{"lvl_four"};
inline const Declared<KindNameOf<LevelButtonVars>> lvl_one{"lvl_one"};
inline const Declared<KindNameOf<LevelButtonVars>> lvl_three{"lvl_three"};
inline const Declared<KindNameOf<LevelButtonVars>> lvl_two{"lvl_two"};
inline const Declared<KindName> lvlSelectMenu{"lvlSelectMenu"};
inline const Declared<KindName> MainChapter{"MainChapter"};
inline const Declared<KindNameOf<RewardSwitchVars>> mohawkSwitch{"mohawkSwitch"};
// The struct given here is what lets the back button write next->vars(kinds::next).page and get a
// typed page number.
inline const Declared<KindNameOf<NextVars>> next{"next"};
// Not to be confused with next: this one turns the chapter list's page, kept in the store, while
// next counts in its own NextVars.
inline const Declared<KindName> nextpage{"nextpage"};
// Medal number 0, a real kind with a picture, so a level without a medal still fills its place in
// the row.
inline const Declared<KindName> nomedal{"nomedal"};
inline const Declared<KindName> Options{"Options"};
inline const Declared<KindName> optionspage{"optionspage"};
inline const Declared<KindName> pausesettings{"pausesettings"};
inline const Declared<KindName> pinklas{"pinklas"};
inline const Declared<KindName> plat{"plat"};
inline const Declared<KindName> Play{"Play"};
inline const Declared<KindName> pleaserestart{"pleaserestart"};
inline const Declared<KindName> prevpage{"prevpage"};
inline const Declared<KindName> purplelas{"purplelas"};
inline const Declared<KindName> redlas{"redlas"};
inline const Declared<KindName> rightArrow{"rightArrow"};
inline const Declared<KindNameOf<RewardSwitchVars>> rocketSwitch{"rocketSwitch"};
inline const Declared<KindNameOf<SettingsCardVars>> settings{"settings"};
inline const Declared<KindName> settingsgear{"settingsgear"};
inline const Declared<KindName> silver{"silver"};
inline const Declared<KindName> title{"title"};
// Leads to the "chapterlist" room.
inline const Declared<KindName> to_chapters{"to_chapters"};
inline const Declared<KindName> to_menu{"to_menu"};
inline const Declared<KindName> wait{"wait"};
}  // namespace quillo::kinds

namespace quillo::sprites {
// The arrow pictures go with steps of -1 and +1 through the chapters.
inline const Declared<SpriteName> arrowL_s{"arrowL_s"};
inline const Declared<SpriteName> arrowR_s{"arrowR_s"};
// Many pictures come in pairs ending in _s and _si. The back button shows the second while
// pressed, whereas buttons made by hoverButton show it while the pointer is over them.
inline const Declared<SpriteName> back_s{"back_s"};
inline const Declared<SpriteName> back_si{"back_si"};
inline const Declared<SpriteName> blacklas_s{"blacklas_s"};
inline const Declared<SpriteName> bluelas_s{"bluelas_s"};
// There are two sets of medal pictures: the _small ones are drawn under the level buttons, and the
// icon ones belong to the entities on the chapter rows.
inline const Declared<SpriteName> bronze_small{"bronze_small"};
inline const Declared<SpriteName> bronzeicon_s{"bronzeicon_s"};
inline const Declared<SpriteName> chapterplate_s{"chapterplate_s"};
inline const Declared<SpriteName> chapters_s{"chapters_s"};
inline const Declared<SpriteName> chapters_si{"chapters_si"};
inline const Declared<SpriteName> checkmark_s{"checkmark_s"};
inline const Declared<SpriteName> clearsaves_s{"clearsaves_s"};
inline const Declared<SpriteName> credits_s{"credits_s"};
inline const Declared<SpriteName> credits_si{"credits_si"};
inline const Declared<SpriteName> done_s{"done_s"};
inline const Declared<SpriteName> done_si{"done_si"};
inline const Declared<SpriteName> fwr_s{"fwr_s"};
inline const Declared<SpriteName> gear_s{"gear_s"};
inline const Declared<SpriteName> gear_si{"gear_si"};
inline const Declared<SpriteName> gearsmall_s{"gearsmall_s"};
inline const Declared<SpriteName> gearsmall_si{"gearsmall_si"};
inline const Declared<SpriteName> gold_small{"gold_small"};
inline const Declared<SpriteName> goldicon_s{"goldicon_s"};
inline const Declared<SpriteName> greenlas_s{"greenlas_s"};
// Used twice, as the starting sprite of help_o and as the first entry of kPages; the two must stay
// the same for the first page to match its number.
inline const Declared<SpriteName> help_s{"help_s"};
inline const Declared<SpriteName> inst_s{"inst_s"};
inline const Declared<SpriteName> inst_si{"inst_si"};
inline const Declared<SpriteName> levelselect_s{"levelselect_s"};
inline const Declared<SpriteName> levelselect_si{"levelselect_si"};
// Drawn in place of levelselect_s when a chapter row is locked.
inline const Declared<SpriteName> levelselectno_s{"levelselectno_s"};
inline const Declared<SpriteName> locked_s{"locked_s"};
inline const Declared<SpriteName> lockedswitch_s{"lockedswitch_s"};
// Belongs to the level buttons, while the similarly named levelselect_s belongs to the chapter
// rows.
inline const Declared<SpriteName> lvlselect_s{"lvlselect_s"};
inline const Declared<SpriteName> lvlselectnewlocked_s{"lvlselectnewlocked_s"};
inline const Declared<SpriteName> menu_s{"menu_s"};
inline const Declared<SpriteName> menu_si{"menu_si"};
inline const Declared<SpriteName> minus_s{"minus_s"};
inline const Declared<SpriteName> minus_si{"minus_si"};
inline const Declared<SpriteName> next_s{"next_s"};
inline const Declared<SpriteName> next_si{"next_si"};
// Part of the small set despite its ending: it is medal 0 under a level button, and nomedalicon_s
// is its counterpart on a chapter row.
inline const Declared<SpriteName> nomedal_s{"nomedal_s"};
inline const Declared<SpriteName> nomedalicon_s{"nomedalicon_s"};
// Shared by both page buttons, which draw their labels over it as text. The centring relies on the
// size constants in chapter_list.cpp, so a picture of another size needs those changed.
inline const Declared<SpriteName> pagebutton_s{"pagebutton_s"};
inline const Declared<SpriteName> pinklas_s{"pinklas_s"};
inline const Declared<SpriteName> plat_small{"plat_small"};
inline const Declared<SpriteName> platicon_s{"platicon_s"};
inline const Declared<SpriteName> plus_s{"plus_s"};
inline const Declared<SpriteName> plus_si{"plus_si"};
inline const Declared<SpriteName> purplelas_s{"purplelas_s"};
inline const Declared<SpriteName> redlas_s{"redlas_s"};
inline const Declared<SpriteName> rustplay_s{"rustplay_s"};
inline const Declared<SpriteName> rustplay_si{"rustplay_si"};
inline const Declared<SpriteName> settingscard_s{"settingscard_s"};
inline const Declared<SpriteName> silver_small{"silver_small"};
inline const Declared<SpriteName> silvericon_s{"silvericon_s"};
inline const Declared<SpriteName> splash_s{"splash_s"};
// The last page of the instructions; the release after it returns to the menu.
inline const Declared<SpriteName> thatsallfolks_s{"thatsallfolks_s"};
inline const Declared<SpriteName> title_s{"title_s"};
inline const Declared<SpriteName> trophy_s{"trophy_s"};
inline const Declared<SpriteName> trophy_si{"trophy_si"};
// The order of the tut_ pictures here has no effect on the pages, which follow kPages: double
// jump, side jump, rockets, chapters, hazards.
inline const Declared<SpriteName> tut_chapters{"tut_chapters"};
inline const Declared<SpriteName> tut_doublejump{"tut_doublejump"};
inline const Declared<SpriteName> tut_hazards{"tut_hazards"};
inline const Declared<SpriteName> tut_rockets{"tut_rockets"};
inline const Declared<SpriteName> tut_sidejump{"tut_sidejump"};
}  // namespace quillo::sprites

namespace quillo::sounds {
// Played instead of the ordinary click when a level button refuses a release, together with the
// shake.
inline const Declared<SoundName> lockedclick_sfx{"lockedclick_sfx"};
}  // namespace quillo::sounds
