// One thing in a room: position, motion, picture, timers and the variables of its kind.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <memory>

#include "engine/kind.hpp"
#include "engine/shape.hpp"

namespace quillo {

class World;

// The step pass, the only one that visits every entity of a room at rest, reads no more than the
// first cache line (and the variables); the passes that have nothing to do for most entities keep
// lists instead of reading them.
class alignas(64) Entity {
    bool alive_ = true;
    bool asleep_ = false;
    bool dozing_ = false;       // asleep and left out of the step pass, its kind making up the steps later
    bool stepListed_ = false;   // on the world's step list, or waiting to rejoin it
    mutable bool shapeStale_ = true;
    bool inMotion_ = false;     // on the world's list of entities that may move
    bool moverListed_ = false;  // on the world's list of collision movers that may be awake
    EntityId id_;
    const Kind* kind_;
    std::unique_ptr<KindVars> vars_;
    double x_, y_, xprev_, yprev_;

    double hspeed_ = 0, vspeed_ = 0;
    double gravity_ = 0;
    SpriteId sprite_ = kNoSprite;

public:
    Colour blend = kWhite;
    bool visible = true;
    double alpha = 1;
    double gravityDirection = 270;

private:
    double angle_ = 0, xscale_ = 1, yscale_ = 1;

public:
    Entity(World& world, EntityId id, const Kind& kind, double x, double y);
    // The same entity with copies of its variables, for a world snapshot; the world files it anew.
    Entity(const Entity& other);
    Entity& operator=(const Entity&) = delete;

    EntityId id() const { return id_; }
    const Kind& kind() const { return *kind_; }
    bool is(const Kind& k) const { return kind_ == &k; }
    bool alive() const { return alive_; }
    EntityRef ref() const { return {id_}; }

    double x() const { return x_; }
    double y() const { return y_; }
    double xprevious() const { return xprev_; }
    double yprevious() const { return yprev_; }
    void setPosition(double x, double y);
    void setX(double x) { setPosition(x, y_); }
    void setY(double y) { setPosition(x_, y); }

    // Motion: hspeed/vspeed with speed and direction kept in step. A stopped entity keeps its
    // direction, so it can set off again the way it was going.
    double hspeed() const { return hspeed_; }
    double vspeed() const { return vspeed_; }
    double speed() const { return speed_; }
    double direction() const { return direction_; }
    void setHspeed(double h);
    void setVspeed(double v);
    void setSpeed(double s);
    void setDirection(double deg);
    void setMotion(double deg, double s);  // direction and speed together
    void stop() { setSpeed(0); }
    double gravity() const { return gravity_; }
    void setGravity(double g);
    // gravityDirection stands with the fields at the top.

    SpriteId sprite() const { return sprite_; }
    void setSprite(SpriteId s);
    void setSprite(const SpriteName& name);
    double angle() const { return angle_; }
    void setAngle(double deg);
    double xscale() const { return xscale_; }
    double yscale() const { return yscale_; }
    void setScale(double xs, double ys);
    // alpha, blend and visible stand with the fields at the top.
    int depth() const { return depth_; }
    void setDepth(int d);

    // Timers 0 to 3: set to N runs out N frames later; -1 is off.
    int timer(int k) const { return timers_[static_cast<size_t>(k)]; }
    void setTimer(int k, int frames);

    // The variables of an entity of the named kind, typed as the name says. An entity whose kind
    // keeps other variables throws GameError rather than be read as the wrong struct.
    template <class V>
    V& vars(const KindNameOf<V>& kind) {
        if (!vars_ || kind_->vars.type != varsType<V>()) wrongVars(kind);
        return static_cast<V&>(*rawVars());
    }
    template <class V>
    const V& vars(const KindNameOf<V>& kind) const {
        return const_cast<Entity&>(*this).vars(kind);
    }
    // Untyped, for what reads every kind's variables by their field table (dumps, hashes).
    // A sleeper's steps missed so far are made up first, so every reader sees the variables of the plain run.
    KindVars* rawVars() const {
        if (dozing_) catchUpSteps();
        return vars_.get();
    }

    // The collision shape as it stands now (empty for a kind without picture or mask).
    const PlacedShape& shape() const;
    const Box& box() const { return shape().box; }
    // The shape as it would stand at another position.
    PlacedShape shapeAt(double x, double y) const;

    // Neither moving nor about to: where it stood last frame, with no speed and no gravity.
    bool still() const {
        return !inMotion_ || (x_ == xprev_ && y_ == yprev_ && hspeed_ == 0 && vspeed_ == 0 && gravity_ == 0);
    }
    // Put to sleep by its kind (World::sleep); the world wakes it.
    bool asleep() const { return asleep_; }
    // Asks for what the frame's passes read of it, some visits ahead of the one that reads it.
    void prefetch() const {
        __builtin_prefetch(this);
        __builtin_prefetch(reinterpret_cast<const char*>(this) + 64);
    }
    void prefetchVars() const { __builtin_prefetch(vars_.get()); }
    SpriteId maskSprite() const { return kind_->maskId != kNoSprite ? kind_->maskId : sprite_; }

private:
    friend class World;
    friend class Grid;
    void motionChanged();
    void shapeChanged();
    void mayMove();
    // Still, and to the bit: the motion pass would write nothing to it.
    bool restsToTheBit() const {
        auto same = [](double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); };
        return same(x_, xprev_) && same(y_, yprev_) && hspeed_ == 0 && vspeed_ == 0 && gravity_ == 0;
    }
    [[noreturn]] void wrongVars(const KindName& asked) const;
    void catchUpSteps() const;

    World* world_;
    double speed_ = 0, direction_ = 0;
    int depth_ = 0;
    std::array<int, 4> timers_{-1, -1, -1, -1};
    bool timed_ = false;  // on the world's list of entities with a timer running

    // Kept by the world.
    mutable PlacedShape shape_;
    bool queued_ = false;       // on the world's list of shapes to re-file
    int cells_[4] = {0, 0, -1, -1};  // grid cells the shape is filed in: c0, r0, c1, r1
    int body_ = -1;                  // its place in the grid's compact array, -1 when not filed
    int sleepCells_[4] = {0, 0, -1, -1};  // the cells whose changes wake it
    bool pointerInside_ = false;
    std::int64_t steppedTo_ = 0;  // while dozing: the frame of the last step counted
};

}  // namespace quillo
