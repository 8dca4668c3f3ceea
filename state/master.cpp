#include "state/master.hpp"

#include "engine/entity.hpp"
#include "state/game.hpp"
#include "state/names.hpp"
#include "state/save_file.hpp"

namespace quillo {

Kind masterKind() {
    Kind k(kinds::master);
    k.persistent = true;
    k.create = [](Game& g, Entity&) {
        Store& s = g.store;
        // Every value starts afresh but the three that each level start sets.
        Store fresh;
        fresh.os = g.options.os;
        fresh.rockets = s.rockets;
        fresh.shootmode = s.shootmode;
        fresh.switching = s.switching;
        s = fresh;
        loadGame(g);
        // A room chosen on the command line replaces the usual way on, the touch layout's included.
        if (s.os == OsKind::Ios && g.options.startRoom.empty())
            g.world.gotoRoom("menu_ios");
        else
            g.world.view().enabled = false;  // the first room is shown whole, at its own size
    };
    return k;
}

}  // namespace quillo
