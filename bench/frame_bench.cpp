// One frame of a room of 500 blocks with the figure jumping across it, and the collision
// queries a frame asks in such a room.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/bench_game.hpp"
#include "elements/names.hpp"
#include "player/legs.hpp"
#include "player/names.hpp"

namespace quillo {
namespace {

// 500 blocks: a floor, two steel walls, ledges, and stacks of falling blocks at rest.
RoomDef blockRoom() {
    RoomDef r;
    r.name = "bench";
    r.file = "bench";
    for (double x = 0; x < 800; x += 16) r.objects.push_back(at("platform", x, 552));  // 50
    for (double y = 8; y < 552; y += 16) {                                             // 2 x 34
        r.objects.push_back(at("steel", 0, y));
        r.objects.push_back(at("steel", 784, y));
    }
    int placed = static_cast<int>(r.objects.size());
    for (int i = 0; placed < 440; ++i, ++placed) {  // ledges spread over the room
        const double x = 48 + (i * 16) % 688;
        const double y = 104 + 48 * (i / 43);
        r.objects.push_back(at(i % 5 == 0 ? "steel" : "platform", x, y));
    }
    for (int i = 0; placed < 500; ++i, ++placed)  // falling blocks resting on the floor in stacks of 6
        r.objects.push_back(at("fallBlock", 64 + 96 * (i / 6), 536 - 16 * (i % 6)));
    r.objects.push_back(at("legs", 400, 500));
    return r;
}

void BM_FrameOf500Blocks(benchmark::State& state) {
    BenchGame b(blockRoom());
    b.game->store.jumpaim = 0;  // jump on every press
    long long frame = 0;
    for (auto _ : state) {
        // Press on even frames and release on odd ones, aiming up and to one side, turning every 300 frames.
        FrameInput input;
        const bool right = (frame / 300) % 2 == 0;
        input.events.push_back(InputEvent::move(right ? 760 : 40, 60));
        input.events.push_back(frame % 2 == 0 ? InputEvent::press(Button::Left) : InputEvent::release(Button::Left));
        b.game->frame(input);
        ++frame;
    }
    state.counters["jumps"] = b.game->store.jumps;
}
BENCHMARK(BM_FrameOf500Blocks);

template <class Query>
void runQueries(benchmark::State& state, Query query) {
    BenchGame b(blockRoom());
    World& w = b.game->world;
    Entity& legs = *w.first(kinds::legs);
    int i = 0, hits = 0;
    for (auto _ : state) {
        const double x = 24 + (i * 37) % 752, y = 24 + (i * 53) % 528;
        hits += query(w, legs, x, y) ? 1 : 0;
        ++i;
    }
    state.counters["hit share"] = static_cast<double>(hits) / i;
}

const KindNames blocks{kinds::platform, kinds::steel, kinds::fallBlock, kinds::touchfall, kinds::tnt};

void BM_SegmentQuery(benchmark::State& state) {
    runQueries(state, [](World& w, Entity& legs, double x, double y) {
        return w.collisionLine(x - 10, y, x + 10, y, w.kinds(blocks), &legs) != nullptr;
    });
}
BENCHMARK(BM_SegmentQuery);

void BM_RectangleQuery(benchmark::State& state) {
    runQueries(state, [](World& w, Entity&, double x, double y) {
        return w.collisionRect(x - 8, y, x + 8, y + 6, w.kinds(blocks), nullptr) != nullptr;
    });
}
BENCHMARK(BM_RectangleQuery);

void BM_PlacementQuery(benchmark::State& state) {
    runQueries(state, [](World& w, Entity& legs, double x, double y) { return w.placeFree(legs, x, y + 17); });
}
BENCHMARK(BM_PlacementQuery);

// A room 7000 wide with 500 blocks above and below a straight preview path of 998 points that
// meets none of them: the body stands still in the air (no gravity), the button held.
RoomDef longRoom() {
    RoomDef r;
    r.name = "long";
    r.file = "long";
    r.width = 7000;
    for (int i = 0; i < 500; ++i) r.objects.push_back(at(i % 2 ? "platform" : "steel", 16.0 * (i / 2) + 8, i % 2 ? 120 : 440));
    r.objects.push_back(at("legs", 10, 300));
    return r;
}

void BM_PredictionPath(benchmark::State& state) {
    BenchGame b(longRoom());
    b.game->draw().setRecording(true);
    Entity& legs = *b.game->world.first(kinds::legs);
    legs.setGravity(0);
    legs.vars(kinds::legs).touch = 1;
    legs.vars(kinds::legs).dive = 1;  // the press to hold the button is then no second jump
    FrameInput hold;
    hold.events = {InputEvent::move(6990, 300), InputEvent::press(Button::Left)};
    b.game->frame(hold);
    size_t dots = 0;
    for (auto _ : state) {
        b.game->frame(FrameInput{});
        dots = b.game->world.draw().records().size();
    }
    state.counters["draws"] = static_cast<double>(dots);
}
BENCHMARK(BM_PredictionPath);

}  // namespace
}  // namespace quillo

BENCHMARK_MAIN();
