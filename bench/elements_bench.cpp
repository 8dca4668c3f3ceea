// One frame of a busy level: 200 falling blocks resting in stacks, 20 crates, 10 killer robots
// (some throwing rocks), 2 lava sources with drops in flight and 5 rockets with their smoke.
#include <benchmark/benchmark.h>

#include "bench/bench_game.hpp"
#include "elements/names.hpp"

namespace quillo {
namespace {

// Under a roof (so that no drop or rock reaches them) stand the figure, the stacks and the crates;
// above it the robots patrol, the drops fall and splash, and the rockets fly to and fro between
// two bounce blocks along the top.
RoomDef busyRoom() {
    RoomDef r;
    r.name = "busy";
    r.file = "busy";
    for (double x = 0; x < 800; x += 16) {
        r.objects.push_back(at("platform", x, 552));
        r.objects.push_back(at("platform", x, 376));
    }
    r.objects.push_back(at("legs", 40, 538));
    for (int i = 0; i < 200; ++i) r.objects.push_back(at("fallBlock", 96 + 16 * (i / 10), 536 - 16 * (i % 10)));
    for (int i = 0; i < 20; ++i) r.objects.push_back(at("tnt", 432 + 16 * i, 536));
    for (int i = 0; i < 5; ++i) {  // up and down between steel caps, far from the head's column
        const double x = 120 + 120 * i;
        r.objects.push_back(at("steel", x - 8, 40));
        r.objects.push_back(at("steel", x - 8, 300));
        r.objects.push_back(at("killerbot_up_down", x, 100 + 30 * i));
    }
    r.objects.push_back(at("steel", 0, 332));
    r.objects.push_back(at("steel", 784, 332));
    for (int i = 0; i < 5; ++i)  // to and fro over the head, throwing rocks down onto the roof
        r.objects.push_back(at("killerbot_left_right", 60 + 150 * i, 340));
    r.objects.push_back(at("lava_spawn", 200, 0));
    r.objects.push_back(at("lava_spawn", 600, 0));
    for (int i = 0; i < 8; ++i) r.objects.push_back(at("lava", 50 + 95 * i, 40 + 40 * i));
    r.objects.push_back(at("bounceside", 0, 8));
    r.objects.push_back(at("bounceside", 784, 8));
    return r;
}

void BM_FrameOfABusyLevel(benchmark::State& state) {
    BenchGame b(busyRoom());
    World& w = b.game->world;
    // Rockets all flying right, far enough apart never to reach a bounce block in its rest.
    FrameInput aim;
    aim.events.push_back(InputEvent::move(2000, 24));
    b.game->frame(aim);
    for (int i = 0; i < 5; ++i) w.create(kinds::rocket, 100 + 140 * i, 24);
    for (int i = 0; i < 300; ++i) b.game->frame({});  // into the steady state: trails, puffs, rocks
    for (auto _ : state) b.game->frame({});
    state.counters["entities"] = static_cast<double>(w.entities().size());
    state.counters["rockets"] = w.count(kinds::rocket);
    state.counters["drops"] = w.count(kinds::lava);
    state.counters["rocks"] = w.count(kinds::bad_rock_down);
    state.counters["falling blocks"] = w.count(kinds::fallBlock);
}
BENCHMARK(BM_FrameOfABusyLevel);

}  // namespace
}  // namespace quillo
