/*
 * Builds buttons that swap pictures as the pointer enters and leaves, and adds "_ios" to a room's
 * name on iOS.
 */
#include "menus/menu_button.hpp"

#include "state/game.hpp"

namespace quillo {

Kind hoverButton(const KindName& name, const ButtonLook& look) {
    Kind k(std::move(name));
    k.sprite = look.up;
    k.pointerEnter = [look](Game&, Entity& e) { e.setSprite(look.lit); };
    k.pointerLeave = [look](Game&, Entity& e) { e.setSprite(look.up); };
    return k;
}

std::string forSystem(const Game& g, const std::string& room) {
    return g.store.os == OsKind::Ios ? room + "_ios" : room;
}

}  // namespace quillo
