/*
 * Runs the menu screens' buttons, banner and splash, mostly by sending the world from room to
 * room. The buttons act when the left button is released; Play loads the game before it leaves,
 * and the button back to the menu saves it first. The banner resets jumps and chapter in g.store
 * and handles Backspace. The splash moves on to the menu by a timer or a press, whichever comes
 * first.
 */
#include "menus/title_menu.hpp"

#include "menus/menu_button.hpp"
#include "menus/names.hpp"
#include "player/names.hpp"
#include "scoring/cards.hpp"
#include "state/game.hpp"
#include "state/names.hpp"
#include "state/save_file.hpp"

namespace quillo {

// The timer slot that waitKind both sets and handles; the two must agree.
constexpr int kSplashTimer = 0;
namespace {

constexpr int kSplashFrames = 60;

bool inFirstRoom(const Game& g) { return g.world.room().name == g.world.rooms().at(g.world.rooms().first()).name; }

}  // namespace

void startMenuMusic(Game& g) {
    if (!g.sound().isPlaying(sounds::menumusic) && !g.sound().isPlaying(sounds::menumusicnotloop)) g.sound().loop(sounds::menumusic);
}

Kind playKind() {
    Kind k = hoverButton(kinds::Play, {sprites::rustplay_s, sprites::rustplay_si});
    k.create = [](Game& g, Entity&) {
        startMenuMusic(g);
        // At game start the other track joins only when `menumusic` is silent, so the two
        // never play over each other.
        if (inFirstRoom(g) && !g.sound().isPlaying(sounds::menumusic)) g.sound().loop(sounds::menumusicnotloop);
    };
    k.releasedOver[kLeft] = [](Game& g, Entity&) {
        g.sound().play(sounds::menuclick_sfx);
        // Loaded before the room change, so that the next room starts from the loaded game.
        loadGame(g);
        g.world.gotoRoom(forSystem(g, "normalmode"));
    };
    return k;
}

Kind optionsKind() {
    Kind k(kinds::Options);
    k.sprite = sprites::trophy_s;
    k.pressedOver[kLeft] = [](Game&, Entity& e) { e.setSprite(sprites::trophy_si); };
    // Puts the normal picture back when a press is dragged off the trophy; the release handler
    // does the same for a completed click.
    k.pointerLeave = [](Game&, Entity& e) { e.setSprite(sprites::trophy_s); };
    k.releasedOver[kLeft] = [](Game& g, Entity& e) {
        g.sound().play(sounds::menuclick_sfx);
        e.setSprite(sprites::trophy_s);
        g.world.gotoRoom("options_room");
    };
    return k;
}

Kind instructKind() {
    Kind k = hoverButton(kinds::instruct, {sprites::inst_s, sprites::inst_si});
    k.releasedOver[kLeft] = [](Game& g, Entity&) { g.world.gotoRoom("instructions"); };
    return k;
}

Kind toMenuKind() {
    Kind k = hoverButton(kinds::to_menu, {sprites::menu_s, sprites::menu_si});
    k.releasedOver[kLeft] = [](Game& g, Entity&) {
        g.sound().play(sounds::menuclick_sfx);
        // Saved before the room change: a title banner in the next room sets jumps and chapter in
        // the store to 0, and a later save could keep those zeros.
        saveGame(g);
        g.world.gotoRoom(forSystem(g, "menu"));
    };
    return k;
}

Kind titleKind() {
    Kind k(kinds::title);
    k.sprite = sprites::title_s;
    k.create = [](Game& g, Entity&) { g.store.jumps = 0; };
    k.roomStart = [](Game& g, Entity&) { g.store.chapter = 0; };
    // The title menu shows the big banner; the other screens that hold it name their own heading
    // picture in the map property `heading`, or none.
    k.draw = [](Game& g, Entity& e) {
        // A missing heading and an empty one differ: missing draws the entity's own sprite, empty
        // draws nothing.
        const auto& props = g.world.room().properties;
        const auto heading = props.find("heading");
        if (heading == props.end())
            g.draw().self(e);
        else if (!heading->second.empty())
            g.draw().sprite(SpriteName(heading->second), e.x(), e.y());
    };
    // Back to the common title menu from anywhere, the touch layout's screens included.
    k.keyPressed[static_cast<size_t>(Key::Backspace)] = [](Game& g, Entity&) {
        // The game ends only from the room named exactly "menu". From a room with another name
        // that takes two presses, one to reach the menu and one to end.
        if (g.world.room().name == "menu")
            g.world.endGame();
        else
            g.world.gotoRoom("menu");
    };
    return k;
}

Kind waitKind() {
    Kind k(kinds::wait);
    k.sprite = sprites::splash_s;
    k.create = [](Game&, Entity& e) { e.setTimer(kSplashTimer, kSplashFrames); };
    k.timer[kSplashTimer] = [](Game& g, Entity&) { g.world.gotoRoom("menu"); };
    k.pressedAnywhere[kLeft] = [](Game& g, Entity&) { g.world.gotoRoom("menu"); };
    return k;
}

Kind clearSavesKind() {
    Kind k(kinds::clear_saves_o);
    k.sprite = sprites::clearsaves_s;
    // Only the card's Yes clears; the card stands clear of the screen's other controls.
    k.releasedOver[kLeft] = [](Game& g, Entity&) {
        g.sound().play(sounds::menuclick_sfx);
        // Nothing is cleared here; the confirm card is handed the action to carry out.
        openConfirm(g, 240, 340, "Clear all progress? This cannot be undone.", ConfirmAction::ClearProgress);
    };
    return k;
}

Kind pleaseRestartKind() {
    Kind k(kinds::pleaserestart);
    k.keyPressed[static_cast<size_t>(Key::Enter)] = [](Game& g, Entity&) { g.world.restartGame(); };
    return k;
}

Kind optionsPageKind() {
    Kind k(kinds::optionspage);
    k.draw = [](Game& g, Entity& e) {
        // Sets the font but no colour, so the text takes whichever colour the canvas holds at that
        // moment.
        g.draw().setFont(fonts::calibri);
        g.draw().text(e.x(), e.y(), "This is the options page. So far...there are no options.");
    };
    return k;
}

}  // namespace quillo
