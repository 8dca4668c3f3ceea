#include "scoring/level_won.hpp"

#include "scoring/medals.hpp"
#include "scoring/rewards.hpp"
#include "state/game.hpp"
#include "state/save_file.hpp"

namespace quillo {
namespace {

constexpr size_t kLeft = static_cast<size_t>(Button::Left);

const char* const kMedalTexts[] = {"", "You've earned a bronze medal!", "You've earned a silver medal!",
                                   "You've earned a gold medal!", "You've earned a platinum medal!"};
const char* const kMedalPictures[] = {"", "bronze_s", "silver_s", "gold_s", "plat_s"};

void retry(Game& g) {
    saveScore(g.store);
    saveGame(g);
    g.store.jumps = 0;
    addHeld(g.store.lvl, -1);  // back to this level, which saveScore stepped past
    g.world.restartRoom();
}

void advance(Game& g) {
    saveScore(g.store);
    g.store.jumps = 0;
    // After saveScore, so the medal just won counts for the medal rewards.
    Entity* goal = g.world.first("goal");
    if (!goal) goal = g.world.first("goal_last");
    if (goal) checkRewards(g, *goal);
    saveGame(g);
    if (g.world.exists("goal_last"))
        g.world.gotoRoom(g.store.os == OsKind::Ios ? "normalmode_ios" : "normalmode");
    else
        g.world.gotoNextRoom();
}

Kind panelButton(const char* name, const char* look, void (*act)(Game&)) {
    Kind k(name);
    k.sprite = std::string(look) + "_s";
    k.depth = -101;
    k.vars = VarTable::of<PanelButtonVars>().field("hit", &PanelButtonVars::hit);
    k.pressedOver[kLeft] = [look](Game&, Entity& e) {
        e.vars<PanelButtonVars>().hit = 1;
        e.setSprite(std::string(look) + "_si");
    };
    k.releasedOver[kLeft] = [act](Game& g, Entity& e) {
        g.sound().play("menuclick_sfx");
        if (e.vars<PanelButtonVars>().hit == 1) act(g);
    };
    // Runs after the release over the button: over-entity reactions come first.
    k.releasedAnywhere[kLeft] = [look](Game&, Entity& e) {
        e.vars<PanelButtonVars>().hit = 0;
        e.setSprite(std::string(look) + "_s");
    };
    return k;
}

}  // namespace

Kind youwinKind() {
    Kind k("youwin");
    k.sprite = "youwin_s";
    k.depth = -100;
    k.vars = VarTable::of<YouwinVars>().field("yourmedal", &YouwinVars::yourmedal);
    k.create = [](Game& g, Entity& e) {
        e.vars<YouwinVars>().yourmedal = checkScore(g.store);
        g.world.create("retry", 304, 264);
        g.world.create("advance", 304, 312);
    };
    k.draw = [](Game& g, Entity& e) {
        Canvas& draw = g.draw();
        draw.self(e);
        const int medal = e.vars<YouwinVars>().yourmedal;
        if (medal < 1 || medal > 4) return;
        draw.setColour(kWhite);
        draw.text(e.x() + 64, e.y() + 100, kMedalTexts[medal]);
        draw.resetColour();
        draw.sprite(kMedalPictures[medal], e.x() + 130, e.y() + 125);
    };
    return k;
}

Kind retryKind() { return panelButton("retry", "retry", retry); }
Kind advanceKind() { return panelButton("advance", "advance", advance); }

Kind restartKind() {
    Kind k("restart");
    k.sprite = "restart_s";
    k.depth = -101;
    k.releasedOver[kLeft] = [](Game& g, Entity&) {
        g.sound().play("menuclick_sfx");
        g.world.setSpeed(60);  // an explosion may have slowed the game
        g.store.jumps = 0;
        g.world.restartRoom();
    };
    return k;
}

}  // namespace quillo
