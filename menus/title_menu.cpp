#include "menus/title_menu.hpp"

#include "menus/menu_button.hpp"
#include "player/cards.hpp"
#include "state/game.hpp"
#include "state/save_file.hpp"

namespace quillo {
namespace {

constexpr size_t kLeft = static_cast<size_t>(Button::Left);
constexpr int kSplashFrames = 60;

bool inFirstRoom(const Game& g) { return g.world.room().name == g.world.rooms().at(g.world.rooms().first()).name; }

}  // namespace

void startMenuMusic(Game& g) {
    if (!g.sound().isPlaying("menumusic") && !g.sound().isPlaying("menumusicnotloop")) g.sound().loop("menumusic");
}

Kind playKind() {
    Kind k = hoverButton("Play", "rustplay");
    k.create = [](Game& g, Entity&) {
        startMenuMusic(g);
        // At game start the other track joins only when `menumusic` is silent, so the two
        // never play over each other.
        if (inFirstRoom(g) && !g.sound().isPlaying("menumusic")) g.sound().loop("menumusicnotloop");
    };
    k.releasedOver[kLeft] = [](Game& g, Entity&) {
        g.sound().play("menuclick_sfx");
        loadGame(g);
        g.world.gotoRoom(forSystem(g, "normalmode"));
    };
    return k;
}

Kind optionsKind() {
    Kind k("Options");
    k.sprite = "trophy_s";
    k.pressedOver[kLeft] = [](Game&, Entity& e) { e.setSprite("trophy_si"); };
    k.pointerLeave = [](Game&, Entity& e) { e.setSprite("trophy_s"); };
    k.releasedOver[kLeft] = [](Game& g, Entity& e) {
        g.sound().play("menuclick_sfx");
        e.setSprite("trophy_s");
        g.world.gotoRoom("options_room");
    };
    return k;
}

Kind instructKind() {
    Kind k = hoverButton("instruct", "inst");
    k.releasedOver[kLeft] = [](Game& g, Entity&) { g.world.gotoRoom("instructions"); };
    return k;
}

Kind toMenuKind() {
    Kind k = hoverButton("to_menu", "menu");
    k.releasedOver[kLeft] = [](Game& g, Entity&) {
        g.sound().play("menuclick_sfx");
        saveGame(g);
        g.world.gotoRoom(forSystem(g, "menu"));
    };
    return k;
}

Kind titleKind() {
    Kind k("title");
    k.sprite = "title_s";
    k.create = [](Game& g, Entity&) { g.store.jumps = 0; };
    k.roomStart = [](Game& g, Entity&) { g.store.chapter = 0; };
    // The title menu shows the big banner; the other screens that hold it name their own heading
    // picture in the map property `heading`, or none.
    k.draw = [](Game& g, Entity& e) {
        const auto& props = g.world.room().properties;
        const auto heading = props.find("heading");
        if (heading == props.end())
            g.draw().self(e);
        else if (!heading->second.empty())
            g.draw().sprite(heading->second, e.x(), e.y());
    };
    // Back to the common title menu from anywhere, the touch layout's screens included.
    k.keyPressed[static_cast<size_t>(Key::Backspace)] = [](Game& g, Entity&) {
        if (g.world.room().name == "menu")
            g.world.endGame();
        else
            g.world.gotoRoom("menu");
    };
    return k;
}

Kind waitKind() {
    Kind k("wait");
    k.sprite = "splash_s";
    k.create = [](Game&, Entity& e) { e.setTimer(0, kSplashFrames); };
    k.timer[0] = [](Game& g, Entity&) { g.world.gotoRoom("menu"); };
    k.pressedAnywhere[kLeft] = [](Game& g, Entity&) { g.world.gotoRoom("menu"); };
    return k;
}

Kind clearSavesKind() {
    Kind k("clear_saves_o");
    k.sprite = "clearsaves_s";
    // Only the card's Yes clears; the card stands clear of the screen's other controls.
    k.releasedOver[kLeft] = [](Game& g, Entity&) {
        g.sound().play("menuclick_sfx");
        openConfirm(g, 240, 340, "Clear all progress? This cannot be undone.", ConfirmAction::ClearProgress);
    };
    return k;
}

Kind pleaseRestartKind() {
    Kind k("pleaserestart");
    k.keyPressed[static_cast<size_t>(Key::Enter)] = [](Game& g, Entity&) { g.world.restartGame(); };
    return k;
}

Kind optionsPageKind() {
    Kind k("optionspage");
    k.draw = [](Game& g, Entity& e) {
        g.draw().setFont("calibri");
        g.draw().text(e.x(), e.y(), "This is the options page. So far...there are no options.");
    };
    return k;
}

}  // namespace quillo
