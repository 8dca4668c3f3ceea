/*
 * Changes an entity's state and tells the world about changes its lists depend on. Motion is held
 * both as hspeed and vspeed and as speed and direction, and a setter for one form works out the
 * other. A new position, sprite, angle or scale only marks the shape stale and queues it; the
 * shape is placed again when next asked for.
 */
#include "engine/entity.hpp"

#include <cmath>

#include "engine/error.hpp"
#include "engine/geometry.hpp"
#include "engine/world.hpp"

namespace quillo {

Entity::Entity(World& world, EntityId id, const Kind& kind, double x, double y)
    : id_(id), kind_(&kind), x_(x), y_(y), xprev_(x), yprev_(y), sprite_(kind.spriteId), world_(&world),
      depth_(kind.depth) {
    visible = kind.visible;
    if (kind.vars.make) vars_ = kind.vars.make();
}

// The variables are read through rawVars, so a dozing entity makes up its missed steps before they
// are copied. Sleep state, grid cells and flags such as inMotion_ and queued_ start at their
// defaults, as the copy is not on those lists. A new member must be added here by hand to be
// carried over.
Entity::Entity(const Entity& o)
    : alive_(o.alive_), shapeStale_(o.shapeStale_), id_(o.id_), kind_(o.kind_),
      vars_(o.vars_ ? o.kind_->vars.copy(*o.rawVars()) : nullptr), x_(o.x_), y_(o.y_), xprev_(o.xprev_),
      yprev_(o.yprev_), hspeed_(o.hspeed_), vspeed_(o.vspeed_), gravity_(o.gravity_), sprite_(o.sprite_), blend(o.blend),
      visible(o.visible), alpha(o.alpha), gravityDirection(o.gravityDirection), angle_(o.angle_),
      xscale_(o.xscale_), yscale_(o.yscale_), world_(o.world_), speed_(o.speed_), direction_(o.direction_),
      depth_(o.depth_), timers_(o.timers_), timed_(o.timed_), shape_(o.shape_), pointerInside_(o.pointerInside_) {}

void Entity::wrongVars(const KindName& asked) const {
    throw GameError("the variables of kind '" + asked.str() + "' were asked of an entity of kind '" + kind_->name + "'");
}

void Entity::catchUpSteps() const { world_->catchUpSteps(const_cast<Entity&>(*this)); }

void Entity::setPosition(double x, double y) {
    if (x == x_ && y == y_) return;
    x_ = x;
    y_ = y;
    shapeChanged();
    mayMove();
}

void Entity::setHspeed(double h) {
    hspeed_ = h;
    motionChanged();
}

void Entity::setVspeed(double v) {
    vspeed_ = v;
    motionChanged();
}

void Entity::motionChanged() {
    speed_ = std::hypot(hspeed_, vspeed_);
    // At speed 0 there is no direction to work out, so the old one stays.
    if (speed_ > 0) direction_ = pointDirection(0, 0, hspeed_, vspeed_);
    if (hspeed_ != 0 || vspeed_ != 0) mayMove();
}

void Entity::setGravity(double g) {
    gravity_ = g;
    if (g != 0) mayMove();
}

void Entity::mayMove() {
    // The flag keeps an entity already on the moving list from being added twice.
    if (!inMotion_ && alive_) world_->startMoving(*this);
}

void Entity::setSpeed(double s) { setMotion(direction_, s); }

void Entity::setDirection(double deg) { setMotion(deg, speed_); }

void Entity::setMotion(double deg, double s) {
    // fmod keeps the sign, so -90 stays -90 until the next line makes it 270.
    deg = std::fmod(deg, 360.0);
    if (deg < 0) deg += 360.0;
    direction_ = deg;
    speed_ = s;
    hspeed_ = lengthdirX(s, deg);
    vspeed_ = lengthdirY(s, deg);
    // A negative speed runs backwards along the direction, which hspeed/vspeed already say.
    if (s < 0) speed_ = -s, direction_ = std::fmod(deg + 180.0, 360.0);
    if (hspeed_ != 0 || vspeed_ != 0) mayMove();
}

void Entity::setSprite(SpriteId s) {
    if (s == sprite_) return;
    sprite_ = s;
    shapeChanged();
}

void Entity::setSprite(const SpriteName& name) {
    const SpriteId id = world_->sprites().find(name.str());
    if (id == kNoSprite) throw GameError("no sprite named '" + name.str() + "' in the sprite manifest");
    setSprite(id);
}

void Entity::setAngle(double deg) {
    if (deg == angle_) return;
    angle_ = deg;
    shapeChanged();
}

void Entity::setScale(double xs, double ys) {
    if (xs == xscale_ && ys == yscale_) return;
    xscale_ = xs;
    yscale_ = ys;
    shapeChanged();
}

void Entity::setTimer(int k, int frames) {
    timers_[static_cast<size_t>(k)] = frames;
    // A value of 0 or -1 is only stored and does not enrol the entity. Adding at the back can
    // break the list's order, hence the cleared sorted flag.
    if (frames > 0 && !timed_ && alive_) {
        timed_ = true;
        world_->timed_.push_back(this);
        world_->timedSorted_ = false;
    }
}

void Entity::setDepth(int d) {
    if (d == depth_) return;
    // This call must come while depth_ still holds the old value; the entity is then filed under
    // the new one.
    world_->depthChanging(*this);
    depth_ = d;
    if (alive_) world_->placeInDrawOrder(*this);
}

void Entity::shapeChanged() {
    shapeStale_ = true;
    if (alive_) world_->queueShape(*this);
}

const PlacedShape& Entity::shape() const {
    // Several changes between two reads cost a single placement.
    if (shapeStale_) {
        const SpriteId mask = maskSprite();
        if (mask == kNoSprite)
            shape_ = PlacedShape{};
        else
            shape_ = PlacedShape::place(world_->sprites().get(mask).shape, x_, y_, angle_, xscale_, yscale_);
        shapeStale_ = false;
    }
    return shape_;
}

PlacedShape Entity::shapeAt(double x, double y) const {
    // The stored shape is left alone, so a place can be tried without moving there.
    const SpriteId mask = maskSprite();
    if (mask == kNoSprite) return {};
    return PlacedShape::place(world_->sprites().get(mask).shape, x, y, angle_, xscale_, yscale_);
}

}  // namespace quillo
