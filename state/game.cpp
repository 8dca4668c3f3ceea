#include "state/game.hpp"

namespace quillo {

Game::Game(const KindRegistry& kinds, const SpriteSet& sprites, RoomSet rooms, Renderer& renderer, Audio& audio,
           GameOptions opts)
    : world(kinds, sprites, std::move(rooms), renderer, audio, opts.seed), options(std::move(opts)) {
    world.setContext(*this);
}

void Game::start() {
    world.start();
    if (!options.startRoom.empty()) {
        world.gotoRoom(options.startRoom);
        world.applyRoomChange();
    }
}

}  // namespace quillo
