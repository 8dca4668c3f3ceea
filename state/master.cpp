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
        s.os = g.options.os;
        s.chapter = 0;
        s.lvl = 0;
        s.jumps = 0;
        s.page = 1;
        s.lastchapter = 0;
        s.laser = "c_lime";
        s.destroyerMode = s.manyrockets = s.mohawk = s.bfroon = s.cfroon = false;
        s.jumpaim = 1;
        s.winsToUnlockNext = 15;
        s.chmax.fill(0);
        for (auto& chapter : s.score) chapter.fill(0);
        s.bestjumps = Store::noBestJumps();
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
