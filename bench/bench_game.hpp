// A headless game in one room built in code, for the benchmarks.
#pragma once

#include <memory>

#include "platform/headless/headless_audio.hpp"
#include "platform/headless/headless_renderer.hpp"
#include "state/game.hpp"

namespace quillo {

RoomObject at(const char* kind, double x, double y);

struct BenchGame {
    explicit BenchGame(RoomDef room);  // entered straight after start-up
    std::unique_ptr<SpriteSet> sprites;
    std::unique_ptr<KindRegistry> kinds;
    std::unique_ptr<HeadlessRenderer> renderer;
    std::unique_ptr<HeadlessAudio> audio;
    std::unique_ptr<Game> game;
};

}  // namespace quillo
