/*
 * Builds a complete game without a window or sound card and drives it frame by frame. Both ways of
 * making one register the kinds, resolve them against the sprites and then hand their rooms to
 * build, which picks the save folder, makes the renderer and audio, and starts the game. Input
 * collects in pending_ until step gives it to a single frame. Sprites, fonts and the game's own
 * maps are loaded once and shared by all tests in the process, while each game has its own kinds.
 */
#include "tests/support.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <sstream>

#include "app/kinds.hpp"
#include "app/script.hpp"
#include "state/rooms.hpp"
#include "state/save_file.hpp"

namespace quillo::test {

std::string roomsDir() { return QUILLO_ROOMS_DIR; }
std::string fixture(const std::string& name) { return std::string(QUILLO_TEST_FIXTURES) + "/" + name; }

// Returns a bare file name, which play looks up in the proofs folder.
std::string proofFor(const std::string& room) {
    const std::string own = room + ".txt";
    return std::filesystem::exists(std::string(QUILLO_PROOFS) + "/" + own) ? own : "draft.txt";
}

const SpriteSet& sprites() {
    static const SpriteSet set = SpriteSet::load(roomsDir() + "/art");
    return set;
}

std::shared_ptr<FontSet> fonts() {
    static const std::shared_ptr<FontSet> set = FontSet::load(roomsDir() + "/fonts.json");
    return set;
}

RoomObject at(const std::string& kind, double x, double y) {
    RoomObject o;
    o.kind = kind;
    o.x = x;
    o.y = y;
    return o;
}

RoomDef room(const std::string& name, std::vector<RoomObject> objects, double width, double height) {
    RoomDef r;
    r.name = name;
    r.file = name + " (test room)";
    r.width = width;
    r.height = height;
    r.objects = std::move(objects);
    return r;
}

// From 0 to 800 this adds 50 blocks, the last at 784.
void row(std::vector<RoomObject>& objects, const std::string& kind, double x0, double x1, double y) {
    for (double x = x0; x < x1; x += 16) objects.push_back(at(kind, x, y));
}

TestGame::TestGame(std::vector<RoomDef> rooms, GameOptions options,
                   const std::function<void(KindRegistry&)>& extraKinds) {
    addGameKinds(kinds_);
    // A test's own kinds must be in before resolve, so that they are resolved with the rest.
    if (extraKinds) extraKinds(kinds_);
    kinds_.resolve(sprites());
    RoomSet set;
    // The name is copied now because the loop below moves the rooms away.
    std::string start = rooms.empty() ? std::string() : rooms.front().name;
    if (options.startRoom == "boot") start.clear();
    else if (!options.startRoom.empty()) start = options.startRoom;
    for (RoomDef& r : rooms) set.add(std::move(r));
    // boot is added last but set as the first room; the test's rooms only follow it.
    set.setFirst(set.add(room("boot", {at("master", 0, 0), at("notificationbox", 10, 488)})));
    build(std::move(set), std::move(options), start);
}

std::unique_ptr<TestGame> TestGame::withGameRooms(const std::string& startRoom, GameOptions options) {
    // The default constructor is private, so make_unique cannot be used here.
    std::unique_ptr<TestGame> t(new TestGame());
    addGameKinds(t->kinds_);
    t->kinds_.resolve(sprites());
    // The maps are read once; every game gets its own copy.
    static const RoomSet rooms = [&] { return loadGameRooms(roomsDir(), t->kinds_, sprites()); }();
    t->build(rooms, std::move(options), startRoom);
    return t;
}

TestGame::~TestGame() {
    // Members are destroyed only after this body, so the game is ended by hand before its folder
    // is removed.
    game_.reset();
    if (ownSaveDir_) std::filesystem::remove_all(saveDir_);
}

void TestGame::build(RoomSet rooms, GameOptions options, const std::string& startRoom) {
    // Each game saves into a folder of its own, unless the test names one.
    if (options.saveDir.empty()) {
        char folder[] = "/tmp/quillo-test-XXXXXX";
        // The slash is needed: file names are appended to saveDir as they are.
        options.saveDir = std::string(mkdtemp(folder)) + "/";
        ownSaveDir_ = true;
    }
    saveDir_ = options.saveDir;
    renderer_ = std::make_unique<HeadlessRenderer>(fonts());
    audio_ = std::make_unique<HeadlessAudio>(QUILLO_SOUNDS_DIR);
    // Replaces whatever options.startRoom held; an empty name stays in the first room.
    options.startRoom = startRoom;
    game_ = std::make_unique<Game>(kinds_, sprites(), std::move(rooms), *renderer_, *audio_, std::move(options));
    game_->start();
}

void TestGame::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        game_->frame(pending_);
        // Queued input reaches the first frame only: step(5) runs one frame with it and four with
        // empty input.
        pending_ = FrameInput{};
    }
}

void TestGame::click(double x, double y, Button b) {
    mouse(x, y);
    press(b);
    step();
    release(b);
    step();
}

void TestGame::play(const std::string& script) {
    const std::string path = script.find('/') == std::string::npos ? std::string(QUILLO_PROOFS) + "/" + script : script;
    std::ostringstream out;
    // Frames go straight to the game, so input still waiting in pending_ is kept for the next
    // step. The script's printed output is dropped.
    playScript(parseScript(path), path, *game_, [&](const FrameInput& in) { game_->frame(in); return true; }, out);
}

bool TestGame::saved() const { return std::filesystem::exists(saveDir_ + kSaveFileName); }

Entity& TestGame::one(const std::string& kind) {
    Entity* e = world().first(KindName(kind));
    if (!e) {
        ADD_FAILURE() << "no entity of kind " << kind;
        // ADD_FAILURE does not stop a test, and there is no entity to return a reference to, so
        // the throw ends it.
        throw std::runtime_error("no " + kind);
    }
    return *e;
}

std::vector<std::string> TestGame::soundsPlayed() {
    std::vector<std::string> names;
    // take empties the log, so a second call returns only what came after the first.
    for (const SoundCall& c : world().sound().take())
        if (c.op == "play" || c.op == "loop") names.push_back(c.name);
    return names;
}

}  // namespace quillo::test

namespace quillo::test {

std::vector<std::string> TestGame::spritesDrawn() {
    std::vector<std::string> names;
    for (const DrawRecord& r : world().draw().records())
        if (r.type == DrawRecord::Type::Sprite) names.push_back(world().sprites().get(r.sprite).name);
    return names;
}

}  // namespace quillo::test
