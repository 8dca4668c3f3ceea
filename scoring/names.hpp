// Names of the kinds, sprites, sounds and fonts of goals, medals and rewards, each declared once; all are checked at start-up.
#pragma once

#include "engine/names.hpp"

namespace quillo {
// The variables of the kinds below, declared with the kinds.
struct BannerVars;
struct PanelButtonVars;
struct RewardSnapshot;
struct YouwinVars;
}  // namespace quillo

namespace quillo::kinds {
inline const Declared<KindNameOf<PanelButtonVars>> advance{"advance"};
inline const Declared<KindNameOf<RewardSnapshot>> goal{"goal"};
inline const Declared<KindNameOf<RewardSnapshot>> goal_last{"goal_last"};
inline const Declared<KindNameOf<BannerVars>> notificationbox{"notificationbox"};
inline const Declared<KindName> restart{"restart"};
inline const Declared<KindNameOf<PanelButtonVars>> retry{"retry"};
inline const Declared<KindNameOf<YouwinVars>> youwin{"youwin"};
}  // namespace quillo::kinds

namespace quillo::sprites {
inline const Declared<SpriteName> advance_s{"advance_s"};
inline const Declared<SpriteName> advance_si{"advance_si"};
inline const Declared<SpriteName> bronze_s{"bronze_s"};
inline const Declared<SpriteName> gold_s{"gold_s"};
inline const Declared<SpriteName> plat_s{"plat_s"};
inline const Declared<SpriteName> restart_s{"restart_s"};
inline const Declared<SpriteName> retry_s{"retry_s"};
inline const Declared<SpriteName> retry_si{"retry_si"};
inline const Declared<SpriteName> silver_s{"silver_s"};
inline const Declared<SpriteName> youwin_s{"youwin_s"};
}  // namespace quillo::sprites

namespace quillo::sounds {
inline const Declared<SoundName> win_sfx{"win_sfx"};
}  // namespace quillo::sounds
