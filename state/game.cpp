#include "state/game.hpp"

#include "engine/state_hash.hpp"
#include "state/catalogue.hpp"
#include "state/level_music.hpp"
#include "state/rooms.hpp"
#include "state/settings.hpp"

namespace quillo {

Game::Game(const KindRegistry& kinds, const SpriteSet& sprites, RoomSet rooms, Renderer& renderer, Audio& audio,
           GameOptions opts)
    : world(kinds, sprites, std::move(rooms), renderer, audio, opts.seed), options(std::move(opts)),
      settings(options.settings) {
    // A misspelt name in the game's code stops start-up here, not when a player first meets it.
    checkNames(declaredNames(), gameNames(kinds, sprites, renderer, audio));
    checkVarTypes(declaredNames(), kinds);
    world.setContext(*this);
    applySoundLevels(*this);
    // A level with a stock of its own sets it as its room starts, before the head's timers run.
    world.onRoomSetup = [this](const RoomDef& room) {
        if (const int stock = rocketStock(room); stock >= 0) store.rockets = stock;
        if (!isLevelRoom(room)) endLevelMusic(*this);
        // A new screen fades in over its first frames; a level starting again after a death does not.
        if (room.name != lastRoom_ && !reducedMotion(*this)) world.effects().fade(kRoomFadeColour, kRoomFadeFrames);
        lastRoom_ = room.name;
    };
}

NameExists gameNames(const KindRegistry& kinds, const SpriteSet& sprites, const Renderer& renderer, const Audio& audio) {
    return [&](NameSort sort, const std::string& name) {
        switch (sort) {
            case NameSort::Kind: return kinds.find(name) != nullptr;
            case NameSort::Sprite: return sprites.find(name) != kNoSprite;
            case NameSort::Sound: return audio.has(name);
            case NameSort::Font: return renderer.hasFont(name);
            case NameSort::Tag: return !kinds.tagged(TagName(name)).none();
        }
        return false;
    };
}

void Game::start() {
    world.start();
    if (!options.startRoom.empty()) {
        // A level entered straight away is played as the level select would start it.
        for (int c = 1; c <= kChapters; ++c)
            for (int l = 1; l <= kLevels; ++l)
                if (levelRoom(c, l) == options.startRoom) {
                    store.chapter = c;
                    store.lvl = l;
                }
        world.gotoRoom(options.startRoom);
        world.applyRoomChange();
    }
}

}  // namespace quillo

namespace quillo {

std::uint64_t Game::stateHash() const {
    StateHash h;
    world.hashState(h);
    for (const Store::Field& f : Store::fields()) {
        const Value v = f.get(store, f.chapter, f.level);
        if (v.type == Value::Type::Text) h.add(std::string_view(v.text));
        else h.add(v.number);
    }
    return h.value();
}

}  // namespace quillo
