#include "tools/solver/solver.hpp"

#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <array>
#include <optional>
#include <ostream>
#include <sstream>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "app/kinds.hpp"
#include "app/script.hpp"
#include "elements/names.hpp"
#include "engine/error.hpp"
#include "engine/geometry.hpp"
#include "engine/state_hash.hpp"
#include "engine/tiled.hpp"
#include "platform/headless/headless_audio.hpp"
#include "platform/headless/headless_renderer.hpp"
#include "platform/sdl/fonts.hpp"
#include "player/legs.hpp"
#include "player/names.hpp"
#include "scoring/medals.hpp"
#include "scoring/names.hpp"
#include "state/catalogue.hpp"
#include "state/game.hpp"
#include "state/rooms.hpp"

namespace quillo {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kMaxFlight = 900;      // frames a move may take before it is given up
constexpr int kSettleFrames = 10;    // frames standing on something that moves before the figure may act
constexpr int kTimerHorizon = 1000;  // timers further off than this look alike to the search
constexpr int kEndFrames = 10;       // frames a proof runs on after the win
constexpr int kMaxBranchDepth = 3;   // presses in one flight: second jump, ground jump before landing, and so on
constexpr size_t kMaxBranches = 32;  // moments of one flight that presses are tried at: each holds a whole state
constexpr size_t kKeptBytesPerMove = 16 << 20;  // new standing states one move may add, in memory

// The game's kinds, pictures and rooms, read once for every search in the process: one kind
// registry for all, so that the kinds' name lists are looked up once.
struct GameAssets {
    SpriteSet sprites;
    KindRegistry kinds;
    RoomSet rooms;
    std::vector<bool> pointerShy;  // by kind index: the pointer over it means something (buttons)
};

const GameAssets& gameAssets() {
    static const GameAssets a = [] {
        GameAssets g;
        const std::string dir = QUILLO_ROOMS_DIR;
        g.sprites = SpriteSet::load(dir + "/art");
        g.kinds = gameKinds(g.sprites);
        g.rooms = loadGameRooms(dir, g.kinds, g.sprites);
        for (int i = 0; i < g.kinds.size(); ++i) {
            const Kind& k = g.kinds.at(i);
            g.pointerShy.push_back(bool(k.pressedOver[kLeft] || k.releasedOver[kLeft] || k.heldOver[kLeft]));
        }
        return g;
    }();
    return a;
}

// What every run of one search shares: the game's assets, its rooms with a map file added, and the room.
struct Assets {
    const SpriteSet& sprites;
    const KindRegistry& kinds;
    RoomSet rooms;
    const std::vector<bool>& pointerShy;
    std::string room;
};

std::unique_ptr<Assets> loadAssets(const SolveOptions& o) {
    const GameAssets& g = gameAssets();
    auto a = std::make_unique<Assets>(Assets{g.sprites, g.kinds, g.rooms, g.pointerShy, {}});
    if (std::filesystem::is_regular_file(o.room))
        a->room = a->rooms.at(a->rooms.add(loadTiledMap(o.room, g.kinds, g.sprites, QUILLO_ROOMS_DIR))).name;
    else if (a->rooms.find(o.room) >= 0)
        a->room = o.room;
    else
        throw GameError("there is no room or map file named '" + o.room + "'");
    return a;
}

struct TimedInput {
    long long frame;  // frames into the move
    InputEvent event;
};

// Where a run stands: the world, the store and the sound device, whose playing sounds the rules ask about.
struct RunState {
    std::shared_ptr<const WorldSnapshot> world;
    Store store;
    HeadlessAudio audio;
};

// One headless game the search drives, noting its input as it goes.
class Run {
public:
    Run(const Assets& assets, const SolveOptions& o, const std::string& saveDir)
        : fonts_(FontSet::load(std::string(QUILLO_ROOMS_DIR) + "/fonts.json")),
          renderer_(fonts_),
          audio_(QUILLO_SOUNDS_DIR) {
        fonts_->openAll();
        GameOptions g;
        g.os = o.os;
        g.seed = o.seed;
        g.saveDir = saveDir;
        g.startRoom = assets.room;
        game_ = std::make_unique<Game>(assets.kinds, assets.sprites, assets.rooms, renderer_, audio_, g);
        game_->start();
    }

    Game& game() { return *game_; }
    World& world() { return game_->world; }

    RunState save() const { return {game_->world.save(), game_->store, audio_}; }
    void restore(const RunState& s) {
        game_->world.restore(*s.world);
        game_->store = s.store;
        audio_ = s.audio;
        pending_.events.clear();
        log_.clear();
        moveFrames_ = 0;
    }

    void mouse(double x, double y) { input(InputEvent::move(x, y)); }
    void press() { input(InputEvent::press(Button::Left)); }
    void release() { input(InputEvent::release(Button::Left)); }
    void step() {
        game_->frame(pending_);
        pending_.events.clear();
        ++moveFrames_;
        ++framesRun;
        if (!game_->world.sound().calls().empty()) game_->world.sound().take();
    }

    // The input of the move since the last restore, and a way back to a point of it.
    struct Mark {
        size_t inputs;
        long long frames;
    };
    Mark mark() const { return {log_.size(), moveFrames_}; }
    void rewind(const RunState& s, const Mark& m) {
        game_->world.restore(*s.world);
        game_->store = s.store;
        audio_ = s.audio;
        pending_.events.clear();
        log_.resize(m.inputs);
        moveFrames_ = m.frames;
    }
    const std::vector<TimedInput>& inputs() const { return log_; }
    long long moveFrames() const { return moveFrames_; }

    long long framesRun = 0;

private:
    void input(const InputEvent& e) {
        pending_.events.push_back(e);
        log_.push_back({moveFrames_, e});
    }
    std::shared_ptr<FontSet> fonts_;
    HeadlessRenderer renderer_;
    HeadlessAudio audio_;
    std::unique_ptr<Game> game_;
    FrameInput pending_;
    std::vector<TimedInput> log_;
    long long moveFrames_ = 0;
};

// A state of the search: the figure standing, ready for its next move.
struct Node {
    std::optional<RunState> state;  // dropped once the node's moves are tried
    std::uint64_t key = 0;
    int parent = -1;
    std::vector<TimedInput> inputs;  // the move from the parent's state
    long long moveFrames = 0;
    int jumps = 0;
    long long frames = 0;  // from the level's first frame
    int freeMoves = 0;
    double goalDistance = 0;
    bool superseded = false;  // reached later with fewer counted jumps
};

// What a move ended in.
struct Found {
    bool win = false;
    std::optional<RunState> state;
    std::uint64_t key = 0;
    int jumps = 0;
    std::vector<TimedInput> inputs;
    long long moveFrames = 0;
    double goalDistance = 0;
};

// States that differ only in what the next moves cannot tell apart are one: figures within the
// merge grid, the head turned another way, a far-off timer, the figure's music timer, the phase of
// the fall blocks' checks, the jump count itself.
// With `launch`, the figure's own motion is left out: a second jump replaces it.
std::uint64_t stateKey(Game& g, double grid, bool launch = false) {
    StateHash h;
    const World& w = g.world;
    h.add(std::string_view(w.room().name));
    const auto q = [&](double v) { return static_cast<std::int64_t>(std::llround(v / grid)); };
    for (const auto& owned : w.entities()) {
        const Entity& e = *owned;
        if (!e.alive()) continue;
        h.add(e.kind().index);
        h.add(q(e.x()));
        h.add(q(e.y()));
        if (!launch || e.kind().name != kinds::legs.str()) {
            h.add(static_cast<std::int64_t>(std::llround(e.hspeed() * 64)));
            h.add(static_cast<std::int64_t>(std::llround(e.vspeed() * 64)));
        }
        h.add(e.gravity());
        if (e.kind().solid) {
            h.add(e.angle());
            h.add(e.sprite());
        }
        const bool figure = e.kind().name == kinds::legs.str();
        for (int k = 0; k < 4; ++k)
            if (!(figure && k == kMusicTimer)) h.add(std::min(e.timer(k), kTimerHorizon));
        if (const KindVars* vars = e.rawVars())
            for (const VarField& f : e.kind().vars.fields) {
                // The fall blocks' three-frame check cycle only shifts by a frame when a block notices a gap.
                if (f.name == "checkForFall") continue;
                const Value v = f.get(*vars);
                if (v.type == Value::Type::Text) h.add(std::string_view(v.text));
                else if (v.type == Value::Type::Number) h.add(v.number);
            }
    }
    for (const Store::Field& f : Store::fields()) {
        if (f.name == "jumps") continue;
        const Value v = f.get(g.store, f.chapter, f.level);
        if (v.type == Value::Type::Text) h.add(std::string_view(v.text));
        else h.add(v.number);
    }
    h.add(w.random().lastSeed());
    h.add(w.random().draws());
    return h.value();
}

// The moments of flight a second jump was tried from, shared by every run: the flight after a
// second jump depends only on where it starts, so a place tried once is not tried again.
class LaunchSet {
public:
    // Whether the place is new for this count of jumps; then it counts as tried.
    bool claim(std::uint64_t key, int jumps) {
        Shard& s = shards_[key % kShards];
        const std::lock_guard<std::mutex> lock(s.mutex);
        const auto [it, fresh] = s.tried.emplace(key, jumps);
        if (fresh) return true;
        if (it->second <= jumps) return false;
        it->second = jumps;
        return true;
    }

private:
    static constexpr size_t kShards = 64;
    struct Shard {
        std::mutex mutex;
        std::unordered_map<std::uint64_t, int> tried;
    };
    std::array<Shard, kShards> shards_;
};

std::string number(double v) {
    char buf[40];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// The moves from one node, tried in one run. Results go to `out`; states already known with at
// most the same count of jumps are not kept.
class Expander {
public:
    Expander(Run& run, const Assets& assets, const SolveOptions& o,
             const std::unordered_map<std::uint64_t, int>& known, const std::deque<Node>& nodes, LaunchSet& launched)
        : run_(run), assets_(assets), o_(o), known_(known), nodes_(nodes), launched_(launched) {}

    // The moves of a node: ground jumps in every direction, rockets if there are any, waits.
    static int moveCount(const SolveOptions& o) {
        return jumpCount(o) + shotCount(o) + static_cast<int>(o.waits.size());
    }

    bool capped = false;  // some new states of a move were not kept

    void move(const Node& node, int index, std::vector<Found>& out) {
        kept_ = 0;
        // A move's new states stay within a few megabytes, however big a state of this level is.
        const size_t stateBytes = sizeof(Entity) * entityCount(*node.state->world) + 4096;
        keepAtMost_ = static_cast<int>(std::clamp<size_t>(kKeptBytesPerMove / stateBytes, 24, 400));
        out_ = &out;
        local_.clear();
        node_ = &node;
        start_ = &*node.state;
        run_.restore(*start_);
        legsId_ = legs() ? legs()->id() : 0;
        if (!legsId_) return;
        if (index < jumpCount(o_)) return jump(index * o_.jumpStep);
        index -= jumpCount(o_);
        if (index < shotCount(o_)) return shot(index * o_.shotStep);
        index -= shotCount(o_);
        wait(o_.waits[static_cast<size_t>(index)]);
    }

    // From the level's start to the first moment the figure stands.
    void begin(std::vector<Found>& out) {
        out_ = &out;
        local_.clear();
        node_ = nullptr;
        legsId_ = legs() ? legs()->id() : 0;
        if (legsId_) follow(false);
    }

private:
    static int jumpCount(const SolveOptions& o) { return static_cast<int>(std::ceil(360 / o.jumpStep - 1e-9)); }
    static int shotCount(const SolveOptions& o) { return static_cast<int>(std::ceil(360 / o.shotStep - 1e-9)); }

    Entity* legs() { return run_.world().first(kinds::legs); }

    enum class Outcome { Flying, Stands, Won, Lost };
    Outcome outcome() {
        World& w = run_.world();
        if (w.ended()) return Outcome::Lost;
        if (w.exists(kinds::youwin)) return Outcome::Won;
        Entity* l = w.find(legsId_);
        if (!l) return Outcome::Lost;
        const LegsVars& v = l->vars(kinds::legs);
        const bool still = l->hspeed() == 0 && l->vspeed() == 0;
        if (v.touch == 1 && still && !w.placeFree(*l, l->x(), l->y() + 17)) {
            if (l->x() == l->xprevious() && l->y() == l->yprevious()) return Outcome::Stands;
            if (++standingFrames_ >= kSettleFrames) return Outcome::Stands;
        } else {
            standingFrames_ = 0;
        }
        return Outcome::Flying;
    }

    bool airborne() {
        Entity* l = run_.world().find(legsId_);
        return l && run_.world().placeFree(*l, l->x(), l->y() + 17);
    }

    // A pointer position in the direction `deg` from (x, y), inside the view and over no button.
    std::optional<std::pair<double, double>> aim(double x, double y, double deg) {
        World& w = run_.world();
        const ViewRect v = w.viewRect();
        for (double r : {150.0, 90.0, 50.0, 25.0, 10.0, 4.0}) {
            const double px = x + lengthdirX(r, deg), py = y + lengthdirY(r, deg);
            if (px < v.x + 1 || px > v.x + v.w - 1 || py < v.y + 1 || py > v.y + v.h - 1) continue;
            bool shy = false;
            for (const auto& e : w.entities())
                if (e->alive() && assets_.pointerShy[static_cast<size_t>(e->kind().index)] && !e->shape().empty()) {
                    const Box& b = e->box();
                    if (px >= b.left - 2 && px <= b.right + 2 && py >= b.top - 2 && py <= b.bottom + 2) shy = true;
                }
            if (!shy) return std::pair{px, py};
        }
        return std::nullopt;
    }

    std::vector<double> secondJumpDirections() const {
        std::vector<double> d;
        for (double deg = 0; deg < 360 - 1e-9; deg += o_.secondJumpStep) d.push_back(deg);
        return d;
    }

    // A ground jump just before landing is worth trying only where it is free and carries the figure
    // on: a little below level, either way. Upward ones are the jumps the landing leads to anyway.
    std::vector<double> skimDirections() const {
        std::vector<double> d;
        for (double below = o_.skimStep; below <= 30 + 1e-9; below += o_.skimStep) {
            d.push_back(180 + below);
            d.push_back(360 - below);
        }
        return d;
    }

    // A tap at the pointer: press and release in one frame.
    bool tap(double x, double y, double deg) {
        const auto p = aim(x, y, deg);
        if (!p) return false;
        run_.mouse(p->first, p->second);
        run_.press();
        run_.release();
        run_.step();
        return true;
    }

    // A ground jump from the node. Where the next direction on the grid ends elsewhere (another
    // height, a win, a loss), the directions between are tried too, halving the step a few times:
    // that is how a narrow way through is found.
    void jump(double deg) {
        const std::optional<double> here = primary(deg, true);
        bisect(deg, here, deg + o_.jumpStep, primary(deg + o_.jumpStep, false), 3);
    }

    void bisect(double lo, std::optional<double> atLo, double hi, std::optional<double> atHi, int depth) {
        if (depth == 0 || atLo == atHi) return;
        const double mid = (lo + hi) / 2;
        const std::optional<double> atMid = primary(mid, false);
        bisect(lo, atLo, mid, atMid, depth - 1);
        bisect(mid, atMid, hi, atHi, depth - 1);
    }

    // Where a ground jump toward `deg` ends: the height the figure stands at, -1 for a win, none when
    // it is lost or cannot be aimed.
    std::optional<double> primary(double deg, bool offerSecondJumps) {
        run_.restore(*start_);
        Entity* l = legs();
        if (!tap(l->x(), l->y(), deg)) return std::nullopt;
        return follow(offerSecondJumps);
    }

    // Runs the move on to its end; along a flight that has its second jump left, tries it at
    // moments and in directions through the flight. Returns where the move itself ended, as primary() says.
    std::optional<double> follow(bool offerSecondJumps, int depth = 0) {
        struct Branch {
            RunState state;
            Run::Mark mark;
            bool ground;  // a ground jump before landing; otherwise the second jump
        };
        std::vector<Branch> branches;
        std::optional<double> end;
        standingFrames_ = 0;
        for (int f = 0; f < kMaxFlight; ++f) {
            const Outcome o = outcome();
            if (o == Outcome::Won || o == Outcome::Stands) {
                emit(o == Outcome::Won);
                end = o == Outcome::Won ? -1 : std::round(run_.world().find(legsId_)->y());
                break;
            }
            if (o == Outcome::Lost) break;
            // In the air a press is the second jump while it is left; falling within reach of the
            // ground it is a ground jump again, before the landing (which gives the second jump back).
            if (offerSecondJumps && depth < kMaxBranchDepth && f % o_.secondJumpEvery == 0 &&
                branches.size() < kMaxBranches) {
                Entity* l = run_.world().find(legsId_);
                const bool air = airborne();
                if (air ? l->vars(kinds::legs).dive == 0 : l->vspeed() > 0) {
                    const std::uint64_t key = stateKey(run_.game(), o_.launchGrid, true) * 3 + (air ? 1 : 2);
                    if (launched_.claim(key, run_.game().store.jumps)) branches.push_back({run_.save(), run_.mark(), !air});
                }
            }
            run_.step();
        }
        for (const Branch& b : branches)
            for (const double deg : b.ground ? skimDirections() : secondJumpDirections()) {
                run_.rewind(b.state, b.mark);
                Entity* l = run_.world().find(legsId_);
                if (!tap(l->x(), l->y(), deg)) continue;
                follow(true, depth + 1);
            }
        return end;
    }

    bool clickSwitch() {
        Entity* sw = run_.world().first(kinds::sw);
        if (!sw || sw->shape().empty()) return false;
        const Box& b = sw->box();
        run_.mouse((b.left + b.right) / 2, (b.top + b.bottom) / 2);
        run_.press();
        run_.step();
        run_.release();
        run_.step();
        return true;
    }

    // Frames with nothing pressed; false when the level was won or lost in them.
    bool idle(int frames) {
        for (int i = 0; i < frames; ++i) {
            run_.step();
            const Outcome o = outcome();
            if (o == Outcome::Won) emit(true);
            if (o == Outcome::Won || o == Outcome::Lost) return false;
        }
        return true;
    }

    // Shoot mode on, one rocket, and back to jump mode once it is spent.
    void shot(double deg) {
        if (run_.game().store.rockets < 1 || !clickSwitch() || run_.game().store.shootmode != 1) return;
        Entity* head = run_.world().first(kinds::head);
        if (!head || !tap(head->x(), head->y(), deg)) return;
        for (int f = 0; f < kMaxFlight && run_.world().exists(kinds::rocket); ++f)
            if (!idle(1)) return;
        if (!idle(20) || !clickSwitch()) return;
        follow(false);
    }

    void wait(int frames) {
        // Waiting only helps where things move by themselves.
        const std::uint64_t before = stateKey(run_.game(), o_.mergeGrid);
        run_.step();
        if (stateKey(run_.game(), o_.mergeGrid) == before) return;
        if (!idle(frames - 1)) return;
        follow(false);
    }

    void emit(bool win) {
        Found f;
        f.win = win;
        f.jumps = run_.game().store.jumps;
        f.inputs = run_.inputs();
        f.moveFrames = run_.moveFrames();
        if (!win) {
            f.key = stateKey(run_.game(), o_.mergeGrid);
            if (const auto it = known_.find(f.key); it != known_.end() && nodes_[static_cast<size_t>(it->second)].jumps <= f.jumps)
                return;
            if (!local_.insert(f.key).second) return;
            // Where things move by themselves nearly every landing is new; a move keeps its first few.
            if (kept_ >= keepAtMost_) {
                capped = true;
                return;
            }
            ++kept_;
            f.state = run_.save();
            f.goalDistance = goalDistance();
        }
        out_->push_back(std::move(f));
    }

    double goalDistance() {
        Entity* l = run_.world().find(legsId_);
        Entity* g = run_.world().first(kinds::goal);
        if (!g) g = run_.world().first(kinds::goal_last);
        return l && g ? pointDistance(l->x(), l->y(), g->x(), g->y()) : 0;
    }

    Run& run_;
    const Assets& assets_;
    const SolveOptions& o_;
    const std::unordered_map<std::uint64_t, int>& known_;
    const std::deque<Node>& nodes_;
    LaunchSet& launched_;
    std::vector<Found>* out_ = nullptr;
    std::unordered_set<std::uint64_t> local_;
    int kept_ = 0;
    int keepAtMost_ = 24;
    const Node* node_ = nullptr;
    const RunState* start_ = nullptr;
    EntityId legsId_ = 0;
    int standingFrames_ = 0;
};

std::vector<std::string> scriptOf(const std::deque<Node>& nodes, int last, const Found* win) {
    std::vector<const Node*> chain;
    for (int i = last; i >= 0; i = nodes[static_cast<size_t>(i)].parent) chain.push_back(&nodes[static_cast<size_t>(i)]);
    std::reverse(chain.begin(), chain.end());
    std::vector<std::string> lines;
    long long pendingSteps = 0;
    auto steps = [&] {
        if (pendingSteps > 0) lines.push_back("step " + std::to_string(pendingSteps));
        pendingSteps = 0;
    };
    auto play = [&](const std::vector<TimedInput>& inputs, long long frames) {
        long long at = 0;
        for (const TimedInput& t : inputs) {
            pendingSteps += t.frame - at;
            at = t.frame;
            steps();
            switch (t.event.type) {
                case InputEvent::Type::Move: lines.push_back("mouse " + number(t.event.x) + " " + number(t.event.y)); break;
                case InputEvent::Type::Press: lines.push_back("press left"); break;
                case InputEvent::Type::Release: lines.push_back("release left"); break;
                case InputEvent::Type::KeyPress: break;
            }
        }
        pendingSteps += frames - at;
    };
    for (const Node* n : chain) play(n->inputs, n->moveFrames);
    if (win) play(win->inputs, win->moveFrames);
    pendingSteps += kEndFrames;
    steps();
    return lines;
}

// A save folder of the solver's own, gone when the search ends.
struct SaveFolder {
    SaveFolder() {
        char name[] = "/tmp/quillo-solve-XXXXXX";
        if (!mkdtemp(name)) throw GameError("no folder for the solver's save file");
        path = name;
    }
    ~SaveFolder() { std::filesystem::remove_all(path); }
    std::string path;
};

Replay play(const Assets& assets, const SolveOptions& o, const std::vector<ScriptLine>& script, const std::string& name) {
    const SaveFolder folder;
    Run run(assets, o, folder.path + "/");
    std::ostringstream out;
    std::uint64_t trace = 0;
    playScript(script, name, run.game(),
               [&](const FrameInput& in) {
                   run.game().frame(in);
                   trace = (trace ^ run.game().stateHash()) * 0x100000001b3ULL;
                   return true;
               },
               out);
    return {run.world().exists(kinds::youwin), run.game().store.jumps, run.world().frame(), trace};
}

Replay playLines(const Assets& assets, const SolveOptions& o, const std::vector<std::string>& lines) {
    const SaveFolder folder;
    const std::string path = folder.path + "/route.txt";
    {
        std::ofstream out(path);
        for (const std::string& line : lines) out << line << '\n';
    }
    return play(assets, o, parseScript(path), path);
}

}  // namespace

Replay replayFile(const SolveOptions& o, const std::string& path) {
    const std::unique_ptr<Assets> assets = loadAssets(o);
    return play(*assets, o, parseScript(path), path);
}

Replay replay(const SolveOptions& o, const std::vector<std::string>& lines) {
    const std::unique_ptr<Assets> assets = loadAssets(o);
    return playLines(*assets, o, lines);
}

SolveResult solve(const SolveOptions& o, std::ostream* progress) {
    const Clock::time_point started = Clock::now();
    const auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - started).count(); };
    const std::unique_ptr<Assets> assets = loadAssets(o);

    const SaveFolder folder;
    const std::string saveDir = folder.path + "/";

    SolveResult result;
    result.threads = o.threads > 0 ? o.threads : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    std::vector<std::unique_ptr<Run>> runs;
    for (int i = 0; i < result.threads; ++i) runs.push_back(std::make_unique<Run>(*assets, o, saveDir));

    std::deque<Node> nodes;
    std::unordered_map<std::uint64_t, int> known;  // state key to node
    LaunchSet launched;
    std::optional<Found> best;
    int bestParent = -1;
    const auto consider = [&](Found& f, int parent) {
        if (!best || f.jumps < best->jumps ||
            (f.jumps == best->jumps && nodes[static_cast<size_t>(parent)].frames + f.moveFrames <
                                           nodes[static_cast<size_t>(bestParent)].frames + best->moveFrames)) {
            best = std::move(f);
            bestParent = parent;
        }
    };

    // The root: the level from its first frame until the figure first stands.
    {
        std::vector<Found> first;
        Expander(*runs[0], *assets, o, known, nodes, launched).begin(first);
        if (first.empty()) throw GameError("the figure of '" + assets->room + "' never stands");
        Found& f = first.front();
        if (f.win) {
            Node n;
            nodes.push_back(std::move(n));
            consider(f, 0);
        } else {
            Node n;
            n.state = std::move(f.state);
            n.key = f.key;
            n.inputs = std::move(f.inputs);
            n.moveFrames = f.moveFrames;
            n.frames = f.moveFrames;
            n.goalDistance = f.goalDistance;
            known[n.key] = 0;
            nodes.push_back(std::move(n));
        }
    }

    // The nearest to the goal stay when a layer grows too large.
    const auto trim = [&](std::vector<int>& list) {
        std::erase_if(list, [&](int i) { return nodes[static_cast<size_t>(i)].superseded; });
        if (static_cast<int>(list.size()) <= o.layerLimit) return;
        std::stable_sort(list.begin(), list.end(), [&](int a, int b) {
            return nodes[static_cast<size_t>(a)].goalDistance < nodes[static_cast<size_t>(b)].goalDistance;
        });
        for (size_t k = static_cast<size_t>(o.layerLimit); k < list.size(); ++k)
            nodes[static_cast<size_t>(list[k])].state.reset();
        list.resize(static_cast<size_t>(o.layerLimit));
        result.trimmed = true;
    };

    const int movesPerNode = Expander::moveCount(o);
    // Nodes waiting by their count of jumps: a move of several counted jumps in one flight (a
    // ground jump again before landing) lands more than one layer on.
    std::map<int, std::vector<int>> waiting{{0, {0}}};
    bool outOfTime = false;
    std::atomic<long long> framesSpent{0};
    for (int jumps = 0; !best || best->jumps > jumps + 1; ++jumps) {
        std::vector<int> round = std::move(waiting[jumps]);
        waiting.erase(jumps);
        trim(round);
        while (!round.empty() && !outOfTime) {
            std::vector<int> more;  // found by free moves: the same count of jumps
            // Nodes go in chunks, merged in order after each, so the result is the same on any number of threads.
            const size_t chunk = 1;
            for (size_t at = 0; at < round.size() && !outOfTime; at += chunk) {
                const size_t end = std::min(round.size(), at + chunk);
                const int items = static_cast<int>(end - at) * movesPerNode;
                std::vector<std::vector<Found>> found(static_cast<size_t>(items));
                std::atomic<int> nextItem{0};
                std::atomic<bool> anyCapped{false};
                // A busy level's one node can take millions of frames: the budget is looked at between moves too.
                const auto spent = [&] {
                    return elapsed() > o.budgetSeconds || (o.frameBudget > 0 && framesSpent.load() > o.frameBudget);
                };
                const auto work = [&](Run& run) {
                    Expander x(run, *assets, o, known, nodes, launched);
                    for (int i; !spent() && (i = nextItem++) < items;) {
                        const Node& n = nodes[static_cast<size_t>(round[at + static_cast<size_t>(i / movesPerNode)])];
                        const long long before = run.framesRun;
                        x.move(n, i % movesPerNode, found[static_cast<size_t>(i)]);
                        framesSpent += run.framesRun - before;
                    }
                    if (x.capped) anyCapped = true;
                };
                std::vector<std::thread> pool;
                for (size_t t = 1; t < runs.size(); ++t) pool.emplace_back(work, std::ref(*runs[t]));
                work(*runs[0]);
                for (std::thread& t : pool) t.join();
                if (anyCapped) result.trimmed = true;

                for (int i = 0; i < items; ++i) {
                    const int parent = round[at + static_cast<size_t>(i / movesPerNode)];
                    const Node& p = nodes[static_cast<size_t>(parent)];
                    for (Found& f : found[static_cast<size_t>(i)]) {
                        const bool counted = f.jumps > p.jumps;
                        if (f.jumps > o.maxJumps) continue;
                        if (f.win) {
                            consider(f, parent);
                            continue;
                        }
                        if (!counted && p.freeMoves >= o.maxFreeMoves) continue;
                        const auto it = known.find(f.key);
                        if (it != known.end()) {
                            Node& old = nodes[static_cast<size_t>(it->second)];
                            if (old.jumps <= f.jumps) continue;
                            old.superseded = true;
                        }
                        Node n;
                        n.state = std::move(f.state);
                        n.key = f.key;
                        n.parent = parent;
                        n.inputs = std::move(f.inputs);
                        n.moveFrames = f.moveFrames;
                        n.jumps = f.jumps;
                        n.frames = p.frames + f.moveFrames;
                        n.freeMoves = counted ? 0 : p.freeMoves + 1;
                        n.goalDistance = f.goalDistance;
                        const int index = static_cast<int>(nodes.size());
                        known[n.key] = index;
                        nodes.push_back(std::move(n));
                        (counted ? waiting[n.jumps] : more).push_back(index);
                    }
                }
                for (size_t k = at; k < end; ++k) nodes[static_cast<size_t>(round[k])].state.reset();
                // Memory holds a few layers' worth of states, not a whole busy level's.
                if (static_cast<int>(more.size()) > 2 * o.layerLimit) trim(more);
                for (auto& [count, list] : waiting)
                    if (static_cast<int>(list.size()) > 2 * o.layerLimit) trim(list);
                result.states += static_cast<long long>(end - at);
                if (spent()) outOfTime = true;
            }
            trim(more);
            round = std::move(more);
            if (progress)
                *progress << "  " << jumps << " counted jumps: " << result.states << " states, "
                          << (waiting.count(jumps + 1) ? waiting[jumps + 1].size() : 0) << " waiting with one more, "
                          << number(std::round(elapsed() * 10) / 10) << " s\n";
        }
        if (outOfTime) break;
        result.ruledOut = best ? std::min(jumps, best->jumps - 1) : jumps;
        std::erase_if(waiting, [](const auto& w) { return w.second.empty(); });
        if (jumps + 1 > o.maxJumps || waiting.empty()) break;
    }

    for (const auto& r : runs) result.framesRun += r->framesRun;
    result.seconds = elapsed();
    if (best) {
        result.outcome = SolveResult::Outcome::Won;
        result.jumps = best->jumps;
        result.frames = nodes[static_cast<size_t>(bestParent)].frames + best->moveFrames;
        result.script = scriptOf(nodes, bestParent, &*best);
        Game& g = runs[0]->game();
        result.medal = medalFor(g.store.chapter, g.store.lvl, best->jumps);
        // The route must play the same from the start: a difference is a fault of the snapshots.
        const Replay check = playLines(*assets, o, result.script);
        if (!check.won || check.jumps != result.jumps)
            throw GameError("the route found in " + o.room + " does not win the same way when replayed");
    } else {
        result.outcome = outOfTime ? SolveResult::Outcome::OutOfBudget : SolveResult::Outcome::NoWin;
    }
    return result;
}

std::string describe(const SolveOptions& o, const SolveResult& r) {
    static const char* medals[] = {"no medal", "bronze", "silver", "gold", "platinum"};
    std::ostringstream s;
    const auto plural = [](int n, const char* what) { return std::to_string(n) + " " + what + (n == 1 ? "" : "s"); };
    s << o.room << ": ";
    switch (r.outcome) {
        case SolveResult::Outcome::Won:
            s << "won with " << plural(r.jumps, "counted jump") << " in " << r.frames << " frames";
            if (r.medal > 0) s << " (" << medals[r.medal] << ")";
            if (r.ruledOut < r.jumps - 1) s << "; fewer jumps not ruled out: the budget ran out first";
            break;
        case SolveResult::Outcome::NoWin:
            s << "no win within " << plural(std::max(r.ruledOut, 0), "counted jump");
            break;
        case SolveResult::Outcome::OutOfBudget:
            if (o.frameBudget > 0 && r.framesRun > o.frameBudget)
                s << "no win found within the budget of " << o.frameBudget << " frames";
            else
                s << "no win found within the budget of " << number(o.budgetSeconds) << " s";
            if (r.ruledOut >= 0) s << "; none with " << plural(r.ruledOut, "counted jump") << " or fewer";
            break;
    }
    if (r.trimmed) s << " (some states were dropped for the layer limit)";
    s << "; " << r.states << " states, " << r.framesRun << " frames in " << number(std::round(r.seconds * 100) / 100)
      << " s on " << plural(r.threads, "thread");
    return s.str();
}

}  // namespace quillo
