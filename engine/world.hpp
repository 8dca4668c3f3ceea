// The runtime: the rooms, the entities of the current room, the frame loop and the queries
// that reactions ask of it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/canvas.hpp"
#include "engine/effects.hpp"
#include "engine/entity.hpp"
#include "engine/entity_pool.hpp"
#include "engine/grid.hpp"
#include "engine/input.hpp"
#include "engine/kind.hpp"
#include "engine/random.hpp"
#include "engine/room.hpp"
#include "engine/sound.hpp"

namespace quillo {

class StateHash;
// What World::save() keeps; opaque but for its size.
struct WorldSnapshot;
size_t entityCount(const WorldSnapshot& s);

struct View {
    bool enabled = false;
    ViewRect rect;
    KindName follow;  // kind of the entity kept in sight
    double hborder = 0, vborder = 0;
};

class World {
public:
    World(const KindRegistry& kinds, const SpriteSet& sprites, RoomSet rooms, Renderer& renderer, Audio& audio,
          std::uint64_t seed);
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    // The context every reaction receives. Set once, before the game starts.
    void setContext(Game& game) { game_ = &game; }

    // --- rooms -------------------------------------------------------------------------
    // Enters the first room. Room changes asked for while entering are carried out at once.
    void start();
    // These take effect at the end of the frame (or at once, before the first frame).
    void gotoRoom(const std::string& name);  // throws GameError for a room that does not exist
    void gotoNextRoom();
    void restartRoom();
    void restartGame();
    void endGame();
    bool ended() const { return ended_; }
    // Carries out a pending room change now (scripts and start-up, between frames).
    void applyRoomChange();
    const RoomDef& room() const { return rooms_.at(room_); }
    const RoomSet& rooms() const { return rooms_; }
    double roomWidth() const { return room().width; }
    double roomHeight() const { return room().height; }
    // A hook run after a room's entities are created and before their room-start reactions.
    std::function<void(const RoomDef&)> onRoomSetup;

    // --- entities ----------------------------------------------------------------------
    Entity& create(const Kind& kind, double x, double y);
    Entity& create(const KindName& kind, double x, double y);
    void destroy(Entity& e);
    // The same entity takes the new kind's picture, shape, variables and reactions; its id,
    // position, motion and timers stay, variables of the same name keep their values, and the
    // new kind's creation runs.
    void changeKind(Entity& e, const Kind& kind);
    void changeKind(Entity& e, const KindName& kind);
    Entity* find(EntityId id);  // null when gone
    Entity* find(EntityRef ref) { return find(ref.id); }
    Entity* first(const KindName& kind);  // the earliest-made living entity of the kind
    bool exists(const KindName& kind) const;
    int count(const KindName& kind) const;
    // Every living entity of a kind, in the order they were made.
    std::vector<Entity*> all(const KindName& kind);
    // Every living entity of the tag's kinds, kind by kind in the order the kinds were registered.
    std::vector<Entity*> all(const TagName& tag);
    const std::vector<Entity*>& entities() const { return entities_; }
    const KindRegistry& kinds() const { return kinds_; }
    const SpriteSet& sprites() const { return sprites_; }

    // --- collision queries (exact shapes) ------------------------------------------------
    bool overlaps(const Entity& a, const Entity& b);
    // Whether the entity's shape placed at (x, y) meets no solid entity but itself.
    bool placeFree(const Entity& e, double x, double y);
    Entity* placeMeeting(const Entity& e, double x, double y, const KindSet& kinds);
    Entity* collisionLine(double x1, double y1, double x2, double y2, const KindSet& kinds, const Entity* except);
    Entity* collisionRect(double x1, double y1, double x2, double y2, const KindSet& kinds, const Entity* except);
    Entity* collisionPoint(double x, double y, const KindSet& kinds, const Entity* except);
    // Any entity at all whose shape covers the point.
    Entity* anythingAt(double x, double y, const Entity* except);
    double distanceToPoint(const Entity& e, double x, double y);
    double distanceToEntity(const Entity& a, const Entity& b);
    // Moves the entity step by step in a direction until the next step would meet a solid
    // entity, by `maxDistance` at most. It does not move when it already meets one.
    void moveContactSolid(Entity& e, double direction, double maxDistance);
    // Reverses the part of the entity's motion that carries it into a solid entity.
    void moveBounceSolid(Entity& e);
    const KindSet& kinds(const KindNames& names) const { return names.in(kinds_); }

    // --- sleep ---------------------------------------------------------------------------
    // A kind puts an entity to sleep once a check of its found nothing to change, naming the
    // region the check reads. A sleeper is left out of the collision pass (as a mover; others
    // still meet it) until anything is made, moved, changed or removed in that region or it
    // moves itself. Sleep is only a saving: a sleeper does what it would do awake.
    void sleep(Entity& e, const Box& region);
    // Whether it still sleeps; one that moved or was set moving is woken here.
    bool resting(Entity& e);

    // --- snapshots -----------------------------------------------------------------------
    // Everything the next frames depend on, taken between frames, to go back to later (the level
    // solver searches from such states). The sound device keeps its own state.
    std::shared_ptr<const WorldSnapshot> save() const;
    // Puts this world in the saved state; the snapshot may come from another world over the same
    // kinds and rooms.
    void restore(const WorldSnapshot& snapshot);
    // Adds what the rules see to the hash: the room, the frame, every entity's kind, position,
    // motion, picture, timers and variables, the view, the pointer and the random source.
    void hashState(StateHash& h) const;

    // --- frame -------------------------------------------------------------------------
    void runFrame(const FrameInput& input);
    std::int64_t frame() const { return frame_; }
    double speed() const { return speed_; }
    void setSpeed(double framesPerSecond) { speed_ = framesPerSecond; }

    // --- pointer -----------------------------------------------------------------------
    double pointerX() const { return pointerX_; }
    double pointerY() const { return pointerY_; }
    bool buttonDown(Button b) const { return down_[static_cast<size_t>(b)]; }

    // --- view and services -------------------------------------------------------------
    View& view() { return view_; }
    ViewRect viewRect() const;  // what the frame shows: the view, or the whole room without one
    Canvas& draw() { return canvas_; }
    Sound& sound() { return sound_; }
    Random& random() { return random_; }
    const Random& random() const { return random_; }
    Effects& effects() { return effects_; }

private:
    friend class Entity;
    friend class Grid;
    void queueShape(Entity& e);
    void refileShapes();
    void startMoving(Entity& e);  // it may move in the next motion pass
    // It may be an awake collision mover, or one that moved in its sleep: the collision pass looks at it.
    void markMover(Entity& e);
    void takeWoken();
    void enterRoom(int index);
    void removeAll(bool persistentToo);
    void freeRemoved();
    void runTimers();
    void runInput(const FrameInput& input);
    // What the frame's events did: the pointer and the held buttons are updated as they go.
    struct InputEdges {
        bool pressed[kButtonCount] = {false, false}, released[kButtonCount] = {false, false};
        double pressAt[kButtonCount][2] = {}, releaseAt[kButtonCount][2] = {};
        std::vector<Key> keys;
    };
    InputEdges readInput(const FrameInput& input);
    using ButtonReactions = std::array<Reaction, kButtonCount> Kind::*;
    // For each button in `when`, the reaction of every taker with the pointer over it, at `at`.
    void reactOver(const std::vector<Entity*>& takers, const bool (&when)[kButtonCount], ButtonReactions reactions,
                   const double (&at)[kButtonCount][2]);
    void reactAnywhere(const std::vector<Entity*>& takers, const bool (&when)[kButtonCount], ButtonReactions reactions);
    void reactEnterLeave(const std::vector<Entity*>& takers);
    void runStep();
    void runMotion();
    void runOutside();
    void runCollisions();
    void collide(Entity& mover, const Kind::Collision& rule, Entity& other);
    void meetTurned();
    void followView();
    void drawFrame();
    bool pointerOver(const Entity& e, double x, double y);
    Entity* lowestMeeting(const PlacedShape& query, const KindSet* kinds, const Entity* except, bool strict,
                          bool solidOnly);
    template <class R, class... A>
    void call(const R& reaction, Entity& e, A&&... args);
    void kindCountChanged(const Kind& kind, int by);
    void adopt(Entity& e);
    const Kind* living(std::string_view kind) const;

    const KindRegistry& kinds_;
    const SpriteSet& sprites_;
    RoomSet rooms_;
    Game* game_ = nullptr;
    Canvas canvas_;
    Sound sound_;
    Random random_;
    Effects effects_;
    Grid grid_;
    View view_;

    EntityPool pool_;
    std::vector<Entity*> entities_;  // in the order they were made, each from the pool
    std::unordered_map<EntityId, Entity*> byId_;
    std::vector<int> kindCount_;
    std::vector<std::vector<Entity*>> byKind_;  // each kind's entities in the order they were made
    // For each phase of the frame, the entities whose kind reacts in it, in the order they were made.
    std::array<std::vector<Entity*>, Kind::kPhases> phase_;
    void joinPhases(Entity& e);
    void leavePhases(Entity& e);
    std::vector<Entity*> snapshot(Kind::Phase p) const { return phase_[p]; }
    std::vector<Entity*> stepping_;
    // Every entity that may not be still, in the order they were made once sorted. The rest have
    // nothing to do in the motion pass.
    std::vector<Entity*> moving_;
    bool movingSorted_ = true;
    // Collision movers that may be awake or moved in their sleep, in no order; the rest are passed over.
    std::vector<Entity*> movers_;
    // During the collision pass: the movers still to be looked at (a heap, the earliest-made on top),
    // the last one looked at, and whether those whose kind changed during it were movers as it began.
    bool passOpen_ = false;
    std::vector<Entity*> passHeap_;
    EntityId passedUpTo_ = 0;
    std::vector<std::pair<Entity*, bool>> passTurned_;
    const std::vector<Entity*>* passSteppers_ = nullptr;  // the same for the step pass
    void keepPassLists(const Kind& kind);
    // Sleepers of a kind whose step only moves a cycle on leave the step pass and rejoin it when woken.
    // The pass's progress tells which frame's step each has had: the frame of the last pass, the one
    // it has reached, and the first id made during it.
    std::int64_t stepFrame_ = 0;
    EntityId stepAt_ = 0;
    EntityId stepNewId_ = 0;
    std::vector<Entity*> rejoining_;  // woken out of the step list, to be merged in before the next pass
    bool steppersStale_ = false;
    std::vector<Entity*> stepHeap_;  // woken during the pass before it reached them (a heap, earliest on top)
    std::int64_t lastStepOf(const Entity& e) const;
    void catchUpSteps(Entity& e);
    void rouse(Entity& e);
    void refreshSteppers();
    std::vector<Entity*> shapeQueue_;
    std::vector<Entity*> drawOrder_;
    std::vector<Entity*> drawers_;  // those in the draw order whose kind draws for itself
    bool drawersStale_ = true;
    std::vector<Entity*> partners_;  // scratch of the collision phase
    std::vector<Entity*> timed_;     // entities with a timer running
    // Kind changes during the collisions: movers made before `seenBelow` have not met the new kind yet.
    struct Turned {
        Entity* entity;
        EntityId seenBelow;
    };
    std::vector<Turned> turned_;
    bool colliding_ = false;
    EntityId collidingMover_ = 0;  // the mover whose reactions run; 0 outside the main pass
    EntityId firstNewId_ = 0;      // entities made during the collisions wait for the next frame
    bool timedSorted_ = true;
    bool drawOrderStale_ = true;
    bool drawing_ = false;
    void placeInDrawOrder(Entity& e);
    void depthChanging(Entity& e);  // takes it out of the order; it goes back in once changed
    bool anyRemoved_ = false;
    EntityId nextId_ = 100001;

    int room_ = 0;
    enum class Change { None, Goto, Restart, RestartGame, End };
    Change change_ = Change::None;
    int changeTo_ = 0;
    bool ended_ = false;

    std::int64_t frame_ = 0;
    double speed_ = 60;
    double pointerX_ = 0, pointerY_ = 0;
    bool down_[kButtonCount] = {false, false};
};

}  // namespace quillo
