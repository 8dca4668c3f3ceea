// Frames of rooms that mostly rest: shelves of falling blocks stacked at rest, a patrolling death
// block on each shelf; the cost should follow what moves, and grow with the room only linearly.
#include <benchmark/benchmark.h>

#include "bench/bench_game.hpp"
#include "elements/names.hpp"

namespace quillo {
namespace {

constexpr int kColumns = 100;   // a shelf's width in blocks
constexpr int kStack = 9;       // falling blocks in each stack
constexpr double kShelf = 224;  // from one shelf's floor to the next

// Shelves until the room holds about `entities` entities, or `blocks` falling blocks. Each shelf:
// a floor, a steel post at either end, stacks on the floor and a death block going to and fro
// above them.
RoomDef shelves(int entities, int blocks) {
    RoomDef r;
    r.name = "shelves";
    r.file = "shelves";
    r.width = 16 * kColumns;
    int made = 0, stacked = 0;
    int shelf = 0;
    for (; (entities && made < entities) || (blocks && stacked < blocks); ++shelf) {
        const double floor = 32 + kShelf * (shelf + 1);
        for (int c = 0; c < kColumns; ++c) r.objects.push_back(at("platform", 16.0 * c, floor));
        for (int k = 1; k <= 3; ++k) {
            r.objects.push_back(at("steel", 0, floor - 16 * (kStack + k)));
            r.objects.push_back(at("steel", 16 * (kColumns - 1), floor - 16 * (kStack + k)));
        }
        r.objects.push_back(at("death_leftright", 800, floor - 16 * (kStack + 2)));
        made += kColumns + 7;
        for (int c = 1; c < kColumns - 1; ++c)
            for (int k = 1; k <= kStack; ++k) {
                if ((entities && made >= entities) || (blocks && stacked >= blocks)) break;
                r.objects.push_back(at("fallBlock", 16.0 * c, floor - 16 * k));
                ++made;
                ++stacked;
            }
    }
    r.height = 32 + kShelf * (shelf + 1);
    return r;
}

// Into the steady state first: the blocks have settled and their fall checks found nothing to do.
void settle(BenchGame& b) {
    for (int i = 0; i < 120; ++i) b.game->frame({});
}

void BM_FrameOf10000BlocksAtRest(benchmark::State& state) {
    BenchGame b(shelves(0, 10000));
    settle(b);
    for (auto _ : state) b.game->frame({});
    state.counters["falling blocks"] = b.game->world.count(kinds::fallBlock);
    state.counters["entities"] = static_cast<double>(b.game->world.entities().size());
}
BENCHMARK(BM_FrameOf10000BlocksAtRest)->Unit(benchmark::kMillisecond);

void BM_FramePerEntity(benchmark::State& state) {
    BenchGame b(shelves(static_cast<int>(state.range(0)), 0));
    settle(b);
    for (auto _ : state) b.game->frame({});
    const double n = static_cast<double>(b.game->world.entities().size());
    state.counters["entities"] = n;
    state.counters["per entity"] = benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate |
                                                              benchmark::Counter::kInvert);
}
BENCHMARK(BM_FramePerEntity)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillo
