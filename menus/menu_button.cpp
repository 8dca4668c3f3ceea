#include "menus/menu_button.hpp"

#include "state/game.hpp"

namespace quillo {

Kind hoverButton(std::string name, const std::string& look) {
    Kind k(std::move(name));
    k.sprite = look + "_s";
    k.pointerEnter = [look](Game&, Entity& e) { e.setSprite(look + "_si"); };
    k.pointerLeave = [look](Game&, Entity& e) { e.setSprite(look + "_s"); };
    return k;
}

std::string forSystem(const Game& g, const std::string& room) {
    return g.store.os == OsKind::Ios ? room + "_ios" : room;
}

}  // namespace quillo
