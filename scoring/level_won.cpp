/*
 * Runs the end of a won level, from the panel to the next room. Creating the panel notes whether
 * this is a first win, rates the run and adds the two buttons; nothing but the highest level won
 * is stored yet. Retry or Next then calls saveScore, which keeps the medal and steps the level on,
 * saves the game and changes or restarts the room. The panel's draw step reads the live store, so
 * its text fits the run only until saveScore has changed it.
 */
#include "scoring/level_won.hpp"

#include "player/names.hpp"
#include "scoring/cards.hpp"
#include "scoring/medals.hpp"
#include "scoring/names.hpp"
#include "scoring/rewards.hpp"
#include "state/catalogue.hpp"
#include "state/game.hpp"
#include "state/save_file.hpp"

namespace quillo {
namespace {


// These three tables are indexed by the medal's number, so their order must follow the Medal
// values; entry 0 fills the place of no medal.
const char* const kMedalTexts[] = {"", "You've earned a bronze medal!", "You've earned a silver medal!",
                                   "You've earned a gold medal!", "You've earned a platinum medal!"};
const SpriteName kMedalPictures[] = {SpriteName(), sprites::bronze_s, sprites::silver_s, sprites::gold_s, sprites::plat_s};
const char* const kMedalNames[] = {"", "bronze", "silver", "gold", "platinum"};

// Playing again does not give up the result just won: it is stored and saved before the room
// restarts.
void retry(Game& g) {
    saveScore(g.store);
    saveGame(g);
    g.store.jumps = 0;
    addHeld(g.store.lvl, -1);  // back to this level, which saveScore stepped past
    g.world.restartRoom();
}

// The first win of the game's last level rolls the credits, once, as the ending.
bool rollsTheCredits(Game& g) {
    Entity* panel = g.world.first(kinds::youwin);
    return panel && panel->vars(kinds::youwin).firstwin == 1 && g.world.room().name == levelRooms().back();
}

void advance(Game& g) {
    const bool ending = rollsTheCredits(g);
    saveScore(g.store);
    g.store.jumps = 0;
    // After saveScore, so the medal just won counts for the medal rewards.
    if (Entity* goal = g.world.first(kinds::goal))
        checkRewards(g, goal->vars(kinds::goal));
    else if (Entity* last = g.world.first(kinds::goal_last))
        checkRewards(g, last->vars(kinds::goal_last));
    saveGame(g);
    // A goal_last leads to the credits on the ending and to the normalmode room otherwise; a plain
    // goal leads to the next room.
    const bool ios = g.store.os == OsKind::Ios;
    if (g.world.exists(kinds::goal_last) && ending)
        g.world.gotoRoom(ios ? "creditsRoom_ios" : "creditsRoom");
    else if (g.world.exists(kinds::goal_last))
        g.world.gotoRoom(ios ? "normalmode_ios" : "normalmode");
    else
        g.world.gotoNextRoom();
}

Kind panelButton(const KindName& name, const ButtonLook& look, void (*act)(Game&)) {
    Kind k(name);
    k.sprite = look.up;
    k.depth = -101;
    k.vars = VarTable::of<PanelButtonVars>().field("hit", &PanelButtonVars::hit);
    k.pressedOver[kLeft] = [look](Game&, Entity& e, PanelButtonVars& v) {
        v.hit = 1;
        e.setSprite(look.lit);
    };
    k.releasedOver[kLeft] = [act](Game& g, Entity&, PanelButtonVars& v) {
        g.sound().play(sounds::menuclick_sfx);
        // A press that began elsewhere and slid onto the button leaves hit at 0, so its release
        // plays the sound but does nothing more.
        if (v.hit == 1) act(g);
    };
    // Runs after the release over the button: over-entity reactions come first.
    k.releasedAnywhere[kLeft] = [look](Game&, Entity& e, PanelButtonVars& v) {
        // Cleared wherever the release happens, so a press that slid off the button is forgotten
        // and cannot count for a later release.
        v.hit = 0;
        e.setSprite(look.up);
    };
    return k;
}

}  // namespace

std::string runLine(const Store& s, int medal) {
    std::string line = std::to_string(s.jumps) + (s.jumps == 1 ? " jump" : " jumps");
    const Thresholds* t = thresholds(s.chapter, s.lvl);
    // With no thresholds, no medal or platinum already won there is no next medal to name.
    if (!t || medal < kBronze || medal >= kPlatinum) return line;
    // Indexed by medal like the tables above; next is at least silver here, so the two zeros are
    // not read. In chapter 1, level 4, 7 jumps earn bronze and the line reads "7 jumps · silver at
    // 5".
    const int limits[] = {0, 0, t->silver, t->gold, t->platinum};
    const int next = medal + 1;
    return line + " \u00b7 " + kMedalNames[next] + " at " + std::to_string(limits[next]);
}

Kind youwinKind() {
    Kind k(kinds::youwin);
    k.sprite = sprites::youwin_s;
    k.depth = -100;
    k.vars = VarTable::of<YouwinVars>()
                 .field("yourmedal", &YouwinVars::yourmedal)
                 .field("firstwin", &YouwinVars::firstwin);
    k.create = [](Game& g, Entity& e, YouwinVars& v) {
        const Store& s = g.store;
        // Must come before checkScore, which raises chmax to this level. With chmax at 3, winning
        // level 4 gives 1 and winning level 2 again gives 0. The chapter is tested first because
        // it indexes the array.
        v.firstwin = s.chapter >= 1 && s.chapter <= kChapters && s.chmax[static_cast<size_t>(s.chapter)] < s.lvl;
        v.yourmedal = checkScore(g.store);
        g.world.create(kinds::retry, e.x() + 64, e.y() + 200);
        g.world.create(kinds::advance, e.x() + 64, e.y() + 248);
    };
    k.draw = [](Game& g, Entity& e, YouwinVars& v) {
        keepCardInView(g, e, {kinds::retry, kinds::advance});
        Canvas& draw = g.draw();
        draw.self(e);
        draw.setColour(kWhite);
        const std::string line = runLine(g.store, v.yourmedal);
        draw.text(e.x() + (kCardWidth - draw.textWidth(line)) / 2, e.y() + 294, line);
        draw.resetColour();
        const int medal = v.yourmedal;
        // Keeps the medal within the tables; without one the panel shows no medal text or picture.
        if (medal < 1 || medal > 4) return;
        draw.setColour(kWhite);
        draw.text(e.x() + 64, e.y() + 100, kMedalTexts[medal]);
        draw.resetColour();
        draw.sprite(kMedalPictures[medal], e.x() + 130, e.y() + 125);
    };
    return k;
}

Kind retryKind() { return panelButton(kinds::retry, {sprites::retry_s, sprites::retry_si}, retry); }
Kind advanceKind() { return panelButton(kinds::advance, {sprites::advance_s, sprites::advance_si}, advance); }

// Leaves out saveScore, so a run given up this way earns no medal and does not step the level on.
void restartLevel(Game& g) {
    g.world.setSpeed(60);  // an explosion may have slowed the game
    g.store.jumps = 0;
    g.world.restartRoom();
}

Kind restartKind() {
    Kind k(kinds::restart);
    k.sprite = sprites::restart_s;
    k.depth = -101;
    k.releasedOver[kLeft] = [](Game& g, Entity&) {
        g.sound().play(sounds::menuclick_sfx);
        restartLevel(g);
    };
    return k;
}

}  // namespace quillo
