// One `dump` line of a real room a few frames in.
#include <benchmark/benchmark.h>

#include "app/dump.hpp"
#include "app/kinds.hpp"
#include "platform/sdl/fonts.hpp"
#include "platform/headless/headless_audio.hpp"
#include "platform/headless/headless_renderer.hpp"
#include "state/rooms.hpp"

namespace quillo {
namespace {

// Times dumpState on one unchanging state: loading, start-up and the frames before it all happen
// outside the timed loop, and no frame runs between iterations.
void BM_DumpLine(benchmark::State& state, const char* room) {
    const std::string rooms = QUILLO_ROOMS_DIR;
    const SpriteSet sprites = SpriteSet::load(rooms + "/art");
    const KindRegistry kinds = gameKinds(sprites);
    HeadlessRenderer renderer(FontSet::load(rooms + "/fonts.json"));
    HeadlessAudio audio(QUILLO_SOUNDS_DIR);
    GameOptions options;
    options.startRoom = room;
    Game game(kinds, sprites, loadGameRooms(rooms, kinds, sprites), renderer, audio, options);
    game.start();
    // Frames without input, so that each run reaches the dump by the same steps.
    for (int i = 0; i < 30; ++i) game.frame({});
    size_t bytes = 0;
    // Taking the size uses the result, and the counter then shows how long a line the measured
    // time paid for.
    for (auto _ : state) bytes = dumpState(game, false).size();
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK_CAPTURE(BM_DumpLine, lvl1, "lvl1")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DumpLine, elements_demo, "elements_demo")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quillo
