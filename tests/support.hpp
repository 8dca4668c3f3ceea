// A headless game for tests: the real kinds (plus any a test adds), rooms built in code or
// read from maps, and short ways to move the pointer, press and step frames.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/headless_audio.hpp"
#include "platform/headless/headless_renderer.hpp"
#include "platform/sdl/fonts.hpp"
#include "state/game.hpp"

namespace quillo::test {

const SpriteSet& sprites();
std::shared_ptr<FontSet> fonts();
std::string roomsDir();
std::string fixture(const std::string& name);  // path of a file in tests/fixtures
// The proof that wins a level: its own in tests/proofs, or the drafts' shared one while it is a draft.
std::string proofFor(const std::string& room);

RoomObject at(const std::string& kind, double x, double y);
RoomDef room(const std::string& name, std::vector<RoomObject> objects, double width = 800, double height = 600);
// A row of 16-unit blocks from x0 up to (not including) x1.
void row(std::vector<RoomObject>& objects, const std::string& kind, double x0, double x1, double y);

class TestGame {
public:
    // The game starts in a first room "boot" holding `master`, then goes to `rooms[0]`, or to
    // options.startRoom when given ("boot" to stay in the first room).
    explicit TestGame(std::vector<RoomDef> rooms, GameOptions options = {},
                      const std::function<void(KindRegistry&)>& extraKinds = {});
    // The game's own rooms (rooms/rooms.json), starting in `startRoom`.
    static std::unique_ptr<TestGame> withGameRooms(const std::string& startRoom, GameOptions options = {});

    Game& game() { return *game_; }
    World& world() { return game_->world; }
    Store& store() { return game_->store; }

    void mouse(double x, double y) { pending_.events.push_back(InputEvent::move(x, y)); }
    void press(Button b = Button::Left) { pending_.events.push_back(InputEvent::press(b)); }
    void release(Button b = Button::Left) { pending_.events.push_back(InputEvent::release(b)); }
    void key(Key k) { pending_.events.push_back(InputEvent::keyPress(k)); }
    void pad(PadEvent ev) { pending_.pad.push_back(ev); }
    void focus(bool focused) { pending_.focused = focused; }
    void step(int frames = 1);
    // Over (x, y): a press in one frame, its release in the next.
    void click(double x, double y, Button b = Button::Left);
    // Plays an input script; a bare file name is one of the level proofs in tests/proofs.
    void play(const std::string& script);
    bool saved() const;  // whether the save file exists

    Entity& one(const std::string& kind);  // fails the test when there is none
    std::vector<std::string> soundsPlayed();  // names of "play" calls since the last look
    std::vector<std::string> spritesDrawn();  // sprite names of the last frame's draws, in order

    ~TestGame();
    const std::string& saveDir() const { return saveDir_; }

private:
    TestGame() = default;
    void build(RoomSet rooms, GameOptions options, const std::string& startRoom);
    KindRegistry kinds_;
    std::unique_ptr<HeadlessRenderer> renderer_;
    std::unique_ptr<HeadlessAudio> audio_;
    std::unique_ptr<Game> game_;
    FrameInput pending_;
    std::string saveDir_;
    bool ownSaveDir_ = false;
};

}  // namespace quillo::test
