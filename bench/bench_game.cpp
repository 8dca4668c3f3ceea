/*
 * Sets up a whole headless game around a room built in code. The art and fonts are loaded first,
 * then the boot room, which holds the master and notificationbox objects, is made the first room,
 * and the given room is named as the start room. The game is built last from references to the
 * other members; being declared last, it is also destroyed first.
 */
#include "bench/bench_game.hpp"

#include "app/kinds.hpp"
#include "platform/sdl/fonts.hpp"

namespace quillo {

RoomObject at(const char* kind, double x, double y) {
    RoomObject o;
    o.kind = kind;
    o.x = x;
    o.y = y;
    return o;
}

BenchGame::BenchGame(RoomDef room) {
    const std::string rooms = QUILLO_ROOMS_DIR;
    sprites = std::make_unique<SpriteSet>(SpriteSet::load(rooms + "/art"));
    kinds = std::make_unique<KindRegistry>(gameKinds(*sprites));
    renderer = std::make_unique<HeadlessRenderer>(FontSet::load(rooms + "/fonts.json"));
    audio = std::make_unique<HeadlessAudio>(QUILLO_SOUNDS_DIR);
    GameOptions options;
    // The name is copied here because the room is moved into the set below.
    options.startRoom = room.name;
    RoomSet set;
    set.add(std::move(room));
    RoomDef boot;
    boot.name = "boot";
    boot.objects.push_back(at("master", 0, 0));
    boot.objects.push_back(at("notificationbox", 10, 488));
    set.setFirst(set.add(boot));
    game = std::make_unique<Game>(*kinds, *sprites, std::move(set), *renderer, *audio, options);
    game->draw().setRecording(false);  // as in a headless run that dumps no draws
    game->start();
}

}  // namespace quillo
