// The monkey: random moves, presses and keys over every room of the game, in turn, on one layout.
//   quillo_monkey windows|ios FRAMES [SEED [trace]]
// Whatever the input, no frame may crash, throw or (in a sanitizer build) report anything. A game
// that ends (Escape, Backspace on the title menu) is started again. With "trace", it also prints
// every frame's state hash folded into one: two builds that print the same play the same.
#include <cstdio>
#include <exception>
#include <memory>
#include <random>
#include <string>

#include "app/kinds.hpp"
#include "platform/headless/headless_audio.hpp"
#include "platform/headless/headless_renderer.hpp"
#include "platform/sdl/fonts.hpp"
#include "state/game.hpp"
#include "state/rooms.hpp"
#include "tests/scratch_folder.hpp"

using namespace quillo;

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: quillo_monkey windows|ios FRAMES [SEED [trace]]\n");
        return 2;
    }
    const OsKind os = std::string(argv[1]) == "ios" ? OsKind::Ios : OsKind::Windows;
    const long long frames = std::stoll(argv[2]);
    std::mt19937_64 random(argc > 3 ? std::stoull(argv[3]) : 1);
    const bool trace = argc > 4 && std::string(argv[4]) == "trace";
    std::uint64_t hashes = 0;
    try {
        const std::string rooms = QUILLO_ROOMS_DIR;
        const SpriteSet sprites = SpriteSet::load(rooms + "/art");
        const KindRegistry kinds = gameKinds(sprites);
        const RoomSet roomSet = loadGameRooms(rooms, kinds, sprites);
        HeadlessRenderer renderer(FontSet::load(rooms + "/fonts.json"));
        HeadlessAudio audio(QUILLO_SOUNDS_DIR);
        const ScratchFolder folder("quillo-monkey");  // saves come often: at every chapter arrow
        const std::string saveDir = folder.path().string() + "/";

        GameOptions options;
        options.os = os;
        options.saveDir = saveDir;
        std::unique_ptr<Game> game;
        auto fresh = [&] {
            game.reset();
            game = std::make_unique<Game>(kinds, sprites, roomSet, renderer, audio, options);
            game->start();
        };
        fresh();
        std::uniform_real_distribution<double> unit(0, 1);
        const long long perRoom = std::max(1LL, frames / roomSet.size());
        long long run = 0, restarts = 0;
        for (int room = 0; run < frames; room = (room + 1) % roomSet.size()) {
            game->world.gotoRoom(roomSet.at(room).name);
            game->world.applyRoomChange();
            for (long long i = 0; i < perRoom && run < frames; ++i, ++run) {
                FrameInput input;
                const ViewRect view = game->world.viewRect();
                if (unit(random) < 0.3)
                    input.events.push_back(InputEvent::move(view.x + unit(random) * view.w, view.y + unit(random) * view.h));
                const Button button = unit(random) < 0.9 ? Button::Left : Button::Right;
                if (unit(random) < 0.08) input.events.push_back(InputEvent::press(button));
                if (unit(random) < 0.08) input.events.push_back(InputEvent::release(button));
                // Escape and Backspace end the game in places, so they come rarely.
                if (unit(random) < 0.003) input.events.push_back(InputEvent::keyPress(static_cast<Key>(random() % kKeyCount)));
                game->frame(input);
                if (trace) hashes = (hashes ^ game->stateHash()) * 0x100000001b3ULL;
                if (game->world.ended()) {
                    fresh();
                    ++restarts;
                    break;
                }
            }
        }
        std::printf("%lld frames over %d rooms on %s, the game started again %lld times\n", run, roomSet.size(),
                    argv[1], restarts);
        if (trace) std::printf("trace %016llx\n", static_cast<unsigned long long>(hashes));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quillo_monkey: %s\n", e.what());
        return 1;
    }
    return 0;
}
