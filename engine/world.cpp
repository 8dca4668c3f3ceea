/*
 * Runs the game world: it owns the entities of the current room, advances them one frame at a time
 * and draws them. runFrame fixes the order of the passes, and a reaction may create, destroy or
 * turn entities in the middle of any of them. Destroying only marks an entity as gone, so raw
 * pointers held by a running pass stay usable until freeRemoved at the end of the frame. Ids grow
 * as entities are made, so lists and heaps ordered by id give a repeatable order of visits.
 * Changed shapes wait in a queue that refileShapes empties into the grid before a query, and
 * sleeping entities are left out of the work until something rouses them.
 */
#include "engine/world.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <iterator>
#include <limits>

#include "engine/error.hpp"
#include "engine/geometry.hpp"
#include "engine/state_hash.hpp"

namespace quillo {

// The count and the list for a kind are found by its index and are sized once here, so the
// registry has to be complete before the world is made.
World::World(const KindRegistry& kinds, const SpriteSet& sprites, RoomSet rooms, Renderer& renderer, Audio& audio,
             std::uint64_t seed)
    : kinds_(kinds),
      sprites_(sprites),
      rooms_(std::move(rooms)),
      canvas_(renderer, sprites),
      sound_(audio),
      random_(seed),
      kindCount_(static_cast<size_t>(kinds.size()), 0),
      byKind_(static_cast<size_t>(kinds.size())) {
    // start and a restart of the game both go to the first room, so a set without one is refused
    // at once.
    if (rooms_.size() == 0) throw GameError("there are no rooms");
}

// entities_ is the list that owns the memory; the others hold plain pointers to the same entities
// and free nothing.
World::~World() {
    for (Entity* e : entities_) pool_.free(e);
}

// An empty reaction or a dead entity is passed over here, so the passes need not test for either.
// The reaction may destroy the entity or change its kind; the reference stays good afterwards, but
// the caller must look at alive() and kind() again.
template <class R, class... A>
void World::call(const R& reaction, Entity& e, A&&... args) {
    if (reaction && e.alive()) reaction(*game_, e, std::forward<A>(args)...);
}

// --- rooms -------------------------------------------------------------------------------

void World::start() {
    frame_ = 0;
    change_ = Change::Goto;
    changeTo_ = rooms_.first();
    // The first room is entered straight away, while a change asked for during a frame waits for
    // the end of that frame.
    applyRoomChange();
}

// Only notes the wish, so the rest of the frame still plays in the old room. A later request in
// the same frame replaces this one. An unknown name throws here, where the caller can be found,
// and not at the change itself.
void World::gotoRoom(const std::string& name) {
    const int index = rooms_.find(name);
    if (index < 0) throw GameError("there is no room named '" + name + "'");
    change_ = Change::Goto;
    changeTo_ = index;
}

void World::gotoNextRoom() {
    // Rooms count from 0: with three rooms, asking from room 2 gives 3 >= 3 and throws.
    if (room_ + 1 >= rooms_.size()) throw GameError("room '" + room().name + "' is the last room");
    change_ = Change::Goto;
    changeTo_ = room_ + 1;
}

void World::restartRoom() { change_ = Change::Restart; }
void World::restartGame() { change_ = Change::RestartGame; }
void World::endGame() { change_ = Change::End; }

void World::applyRoomChange() {
    // A room whose creation asks for another room is left at once; a loop of such rooms is a fault in the data.
    for (int hops = 0; change_ != Change::None; ++hops) {
        // hops starts at 0, so 65 changes in a row are carried out and the 66th request throws.
        if (hops > 64) throw GameError("rooms keep sending the game on without a frame (from '" + room().name + "')");
        // The request is cleared before the room is entered, so that one made by a creation or
        // room start reaction is kept and taken on the next turn of the loop.
        const Change change = std::exchange(change_, Change::None);
        switch (change) {
            case Change::None:
                break;
            case Change::Goto:
                enterRoom(changeTo_);
                break;
            case Change::Restart:
                enterRoom(room_);
                break;
            case Change::RestartGame:
                // Persistent entities go as well, so none carries over into the new game. The
                // frame count and the next id run on.
                removeAll(true);
                freeRemoved();
                enterRoom(rooms_.first());
                break;
            case Change::End:
                ended_ = true;
                return;
        }
    }
}

void World::removeAll(bool persistentToo) {
    // destroy leaves entities_ alone, so it can be called while walking that list; the pointers go
    // in freeRemoved.
    for (auto& e : entities_)
        if (e->alive() && (persistentToo || !e->kind().persistent)) destroy(*e);
}

// The order matters: the old entities are freed first, then the grid takes the new room's size,
// then the persistent entities are filed in it, and only then are the map's objects made, so their
// creation reactions can already query what was carried over. Room start reactions come last, when
// the whole map is there.
void World::enterRoom(int index) {
    removeAll(false);
    freeRemoved();
    room_ = index;
    const RoomDef& def = room();
    speed_ = def.speed;
    view_ = View{def.view.enabled, def.view.rect, KindName(def.view.follow), def.view.hborder, def.view.vborder};
    effects_.enterRoom();
    grid_.reset(def.width, def.height);
    for (auto& e : entities_) {  // the persistent ones, filed anew in the new room's grid
        e->cells_[0] = e->cells_[1] = 0;
        e->cells_[2] = e->cells_[3] = -1;
        e->body_ = -1;
        // Steps missed while dozing are made up for here, which also brings the entity back to the
        // step pass.
        if (e->dozing_) rouse(*e);
        e->asleep_ = false;
        e->shapeStale_ = true;
        queueShape(*e);
        markMover(*e);
    }
    for (const RoomObject& o : def.objects) {
        const Kind* kind = kinds_.find(o.kind);
        if (!kind) throw GameError(def.file + ": object " + std::to_string(o.mapId) + ": unknown kind '" + o.kind + "'");
        // Placement from the map stands before the kind's creation runs, as the designer set it.
        Entity& e = *pool_.make(*this, nextId_++, *kind, o.x, o.y);
        e.angle_ = o.angle;
        e.xscale_ = o.xscale;
        e.yscale_ = o.yscale;
        if (!o.sprite.empty()) e.sprite_ = sprites_.find(o.sprite);
        // Listed before its creation reaction runs, so the reaction finds the entity itself and
        // the objects placed before it. Objects further down the map do not exist yet; what needs
        // them belongs in the room start reaction.
        adopt(e);
        call(kind->create, e);
    }
    if (onRoomSetup) onRoomSetup(def);
    // The count is taken first, so an entity made by a room start reaction gets no room start of
    // its own. The walk goes by index because such an entity may make entities_ grow and move its
    // storage.
    const size_t n = entities_.size();
    for (size_t i = 0; i < n; ++i) {
        Entity& e = *entities_[i];
        call(e.kind().roomStart, e);
    }
}

// --- entities ----------------------------------------------------------------------------

namespace {
// How many visits ahead the passes over every entity ask for the next one's memory.
constexpr size_t kAhead = 8;
bool madeEarlier(const Entity* a, const Entity* b) { return a->id() < b->id(); }
// The standard heap keeps its greatest element in front; with the comparison turned round, the
// front is the lowest id, the next entity in order of making.
bool madeLater(const Entity* a, const Entity* b) { return a->id() > b->id(); }
// Further back first; among equals, the earlier-made first.
bool drawnBefore(const Entity* a, const Entity* b) {
    // Ids differ, so no two entities rank equal and a binary search finds the exact place of one.
    // Of depths 10 and 5, the 10 is drawn first and the 5 over it.
    return a->depth() != b->depth() ? a->depth() > b->depth() : a->id() < b->id();
}
}  // namespace

// The draw order is kept in step as entities come and change depth. Those made while the frame
// is drawn wait for the next one, when the order is built again.
void World::placeInDrawOrder(Entity& e) {
    drawersStale_ = true;
    // drawFrame walks this very list by index, so an insertion then would shift it and could draw
    // one entity twice. Setting the flag puts the work off to a full sort.
    if (drawOrderStale_ || drawing_) {
        drawOrderStale_ = true;
        return;
    }
    drawOrder_.insert(std::lower_bound(drawOrder_.begin(), drawOrder_.end(), &e, drawnBefore), &e);
}

// Must run while the entity still has its old depth, since the search finds it by the depth it was
// filed under. It is only taken out here; placeInDrawOrder puts it back once the new depth is set.
void World::depthChanging(Entity& e) {
    drawersStale_ = true;
    if (drawOrderStale_ || drawing_) {
        drawOrderStale_ = true;
        return;
    }
    const auto it = std::lower_bound(drawOrder_.begin(), drawOrder_.end(), &e, drawnBefore);
    if (it != drawOrder_.end() && *it == &e) drawOrder_.erase(it);
}

void World::joinPhases(Entity& e) {
    // Has to come before the list is touched, as a running step pass needs the list as it was.
    keepPassLists(e.kind());
    for (int p = 0; p < Kind::kPhases; ++p)
        if (e.kind().takesPart[p]) {
            auto& list = phase_[p];
            // A newly made entity has the highest id and lands at the end; one that changed kind
            // goes back to the place its id gives it.
            list.insert(std::lower_bound(list.begin(), list.end(), &e, madeEarlier), &e);
        }
    e.stepListed_ = e.kind().takesPart[Kind::kStep];
    markMover(e);
}

// Goes by the entity's present kind, so it must be called before kind_ is set to the new one. Only
// the first change in a collision pass is noted, because only the kind before it tells what the
// entity was when the pass began.
void World::leavePhases(Entity& e) {
    keepPassLists(e.kind());
    // A kind change during the collision pass leaves it a mover as the pass began, or not one.
    if (passOpen_ && std::none_of(passTurned_.begin(), passTurned_.end(), [&](const auto& t) { return t.first == &e; }))
        passTurned_.push_back({&e, e.kind().takesPart[Kind::kCollide]});
    for (int p = 0; p < Kind::kPhases; ++p)
        if (e.kind().takesPart[p]) std::erase(phase_[p], &e);
    e.stepListed_ = false;
}

// The step pass walks its list as it began: an entity that joins or leaves it during the pass copies it first.
void World::keepPassLists(const Kind& kind) {
    // passSteppers_ is null outside the step pass and points to the copy after the first change,
    // so the list is copied at most once a pass and only when something disturbs it.
    if (kind.takesPart[Kind::kStep] && passSteppers_ == &phase_[Kind::kStep]) {
        stepping_ = phase_[Kind::kStep];
        passSteppers_ = &stepping_;
    }
}

// Expects the entity just made, with the highest id so far: the plain push_backs keep byKind_ and
// entities_ in order of making only on that condition.
void World::adopt(Entity& e) {
    byId_[e.id()] = &e;
    byKind_[static_cast<size_t>(e.kind().index)].push_back(&e);
    joinPhases(e);
    entities_.push_back(&e);
    kindCountChanged(e.kind(), +1);
    queueShape(e);
    placeInDrawOrder(e);
}

// The creation reaction may destroy the entity, so the one returned can already be dead. Its
// memory lasts until freeRemoved.
Entity& World::create(const Kind& kind, double x, double y) {
    Entity& e = *pool_.make(*this, nextId_++, kind, x, y);
    adopt(e);
    call(kind.create, e);
    return e;
}

Entity& World::create(const KindName& kind, double x, double y) { return create(kinds_.get(kind.str()), x, y); }

// Takes the entity out of the grid, the count and the id map at once, so queries and find no
// longer give it. The other lists keep their pointer until freeRemoved, which is why code walking
// them must test alive(). A second call does nothing, or the count would drop twice.
void World::destroy(Entity& e) {
    if (!e.alive_) return;
    e.alive_ = false;
    grid_.remove(e);
    grid_.wake(e);
    kindCountChanged(e.kind(), -1);
    byId_.erase(e.id());
    anyRemoved_ = true;
}

void World::changeKind(Entity& e, const Kind& kind) {
    if (!e.alive_) return;
    rouse(e);  // its missed steps are its old kind's
    // The new variables are made beside the old ones, because the old ones are read through the
    // old kind's field table. They replace them further down, after the kind has been switched.
    std::unique_ptr<KindVars> vars = kind.vars.make ? kind.vars.make() : nullptr;
    if (vars && e.vars_) {
        for (const VarField& to : kind.vars.fields)
            for (const VarField& from : e.kind().vars.fields)
                if (from.name == to.name) {
                    // A value is carried over where name and type both match; other fields keep
                    // the defaults of the new struct. Whole and fractional numbers share one type,
                    // so a double of 2.7 arrives in an int field as 2, while a text never reaches
                    // a number.
                    const Value v = from.get(*e.rawVars());
                    if (v.type == to.get(*vars).type) to.set(*vars, v);
                }
    }
    kindCountChanged(e.kind(), -1);
    kindCountChanged(kind, +1);
    auto& from = byKind_[static_cast<size_t>(e.kind().index)];
    from.erase(std::find(from.begin(), from.end(), &e));
    auto& to = byKind_[static_cast<size_t>(kind.index)];
    // This list changes on the spot, so code that walks byKind_ must not run reactions inside the
    // loop.
    to.insert(std::lower_bound(to.begin(), to.end(), &e, madeEarlier), &e);
    leavePhases(e);
    e.kind_ = &kind;
    joinPhases(e);
    drawersStale_ = true;
    e.vars_ = std::move(vars);
    e.sprite_ = kind.spriteId;
    e.visible = kind.visible;
    e.setDepth(kind.depth);
    e.shapeChanged();
    // Movers already past it in this frame's collisions have not met it as its new kind; in the
    // catch-up itself no mover has.
    if (colliding_) turned_.push_back({&e, collidingMover_ ? collidingMover_ : firstNewId_});
    // The new kind's creation runs after the variables were carried over, so it may overwrite
    // them.
    call(kind.create, e);
}

void World::changeKind(Entity& e, const KindName& kind) { changeKind(e, kinds_.get(kind.str())); }

// A destroyed entity leaves the map at once, so a reference to it gives null even in the frame it
// went.
Entity* World::find(EntityId id) {
    const auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

// Null for an unknown kind as well as for one with none alive, which spares a walk over a list
// that may hold only dead entities.
const Kind* World::living(std::string_view kind) const {
    const Kind* k = kinds_.find(kind);
    return k && kindCount_[static_cast<size_t>(k->index)] > 0 ? k : nullptr;
}

Entity* World::first(const KindName& kind) {
    if (const Kind* k = living(kind.str()))
        for (Entity* e : byKind_[static_cast<size_t>(k->index)])
            if (e->alive()) return e;
    return nullptr;
}

bool World::exists(const KindName& kind) const { return count(kind) > 0; }

int World::count(const KindName& kind) const {
    const Kind* k = kinds_.find(kind.str());
    return k ? kindCount_[static_cast<size_t>(k->index)] : 0;
}

// The result is a copy, so the caller may make, destroy or turn entities while going through it.
// One destroyed meanwhile stays in the copy as a dead entity, and the copy must not be kept past
// the frame.
std::vector<Entity*> World::all(const KindName& kind) {
    std::vector<Entity*> out;
    if (const Kind* k = living(kind.str()))
        for (Entity* e : byKind_[static_cast<size_t>(k->index)])
            if (e->alive()) out.push_back(e);
    return out;
}

// Grouped by kind, and in order of making only within a kind: ids 3 and 9 of one kind come
// together even if id 5 belongs to the next.
std::vector<Entity*> World::all(const TagName& tag) {
    std::vector<Entity*> out;
    for (int index : kinds_.kindsTagged(tag))
        if (kindCount_[static_cast<size_t>(index)] > 0)
            for (Entity* e : byKind_[static_cast<size_t>(index)])
                if (e->alive()) out.push_back(e);
    return out;
}

void World::kindCountChanged(const Kind& kind, int by) { kindCount_[static_cast<size_t>(kind.index)] += by; }

// The lists drop their dead entities before the memory goes back to the pool. A new list of entity
// pointers that lasts from frame to frame needs its own line here and in restore. Must not be
// called while a pass is walking any of these lists.
void World::freeRemoved() {
    if (!anyRemoved_) return;
    std::erase_if(shapeQueue_, [](Entity* e) { return !e->alive(); });
    std::erase_if(moving_, [](Entity* e) { return !e->alive(); });
    std::erase_if(movers_, [](Entity* e) { return !e->alive(); });
    std::erase_if(grid_.woken(), [](Entity* e) { return !e->alive(); });
    std::erase_if(timed_, [](Entity* e) { return !e->alive(); });
    std::erase_if(rejoining_, [](Entity* e) { return !e->alive(); });
    for (auto& list : byKind_) std::erase_if(list, [](Entity* e) { return !e->alive(); });
    for (auto& list : phase_) std::erase_if(list, [](Entity* e) { return !e->alive(); });
    std::erase_if(drawOrder_, [](Entity* e) { return !e->alive(); });
    // drawers_ may still hold freed pointers; the flag has it rebuilt from drawOrder_ before it is
    // next used.
    drawersStale_ = true;
    // Freed last to first, so that the next ones made take the slots in the order they stand.
    for (auto it = entities_.rbegin(); it != entities_.rend(); ++it)
        if (!(*it)->alive()) pool_.free(std::exchange(*it, nullptr));
    std::erase(entities_, nullptr);
    anyRemoved_ = false;
}

// --- shapes and queries ------------------------------------------------------------------

void World::queueShape(Entity& e) {
    // However often a shape changes between two filings, it stands in the queue once.
    if (e.queued_) return;
    e.queued_ = true;
    shapeQueue_.push_back(&e);
}

// The entity must not be in the list already: nothing here looks for it, and one listed twice
// would move twice a frame.
void World::startMoving(Entity& e) {
    e.inMotion_ = true;
    // Comparing with the last entry is enough to notice a break in the order; runMotion then sorts
    // before it walks the list.
    if (!moving_.empty() && moving_.back()->id() > e.id()) movingSorted_ = false;
    moving_.push_back(&e);
    markMover(e);
}

void World::markMover(Entity& e) {
    if (!e.alive() || !e.kind().takesPart[Kind::kCollide]) return;
    if (!e.moverListed_) {
        e.moverListed_ = true;
        movers_.push_back(&e);
    }
    // Met during the pass: looked at when the pass comes to it, if it has not passed it yet and was a
    // mover when the pass began.
    if (!passOpen_ || e.id() <= passedUpTo_ || e.id() >= firstNewId_) return;
    // passTurned_ holds only entities whose kind changed during the pass, so one not found there
    // was a mover from the start.
    for (const auto& [turned, wasMover] : passTurned_)
        if (turned == &e && !wasMover) return;
    passHeap_.push_back(&e);
    std::push_heap(passHeap_.begin(), passHeap_.end(), madeLater);
}

void World::takeWoken() {
    auto& woken = grid_.woken();
    for (size_t i = 0; i < woken.size(); ++i) markMover(*woken[i]);
    woken.clear();
}

// Each query calls this first, so a reaction that moves an entity sees the move in its very next
// query. A dead entity or one whose shape has become empty is not filed again.
void World::refileShapes() {
    for (Entity* e : shapeQueue_) {
        e->queued_ = false;
        if (!e->alive()) continue;
        grid_.remove(*e);
        if (!e->shape().empty()) grid_.insert(*e);
    }
    shapeQueue_.clear();
}

Entity* World::lowestMeeting(const PlacedShape& query, const KindSet* kinds, const Entity* except, bool strict,
                             bool solidOnly) {
    // An empty query meets nothing, so placeFree finds a place free for an entity whose shape
    // there is empty.
    if (query.empty()) return nullptr;
    refileShapes();
    Entity* best = nullptr;
    grid_.visit(query.box, [&](Grid::Body& b) {
        if (b.entity == except) return;
        if (kinds && !kinds->has(b.kind)) return;
        if (solidOnly && !b.solid) return;
        // The answer is the lowest id, whatever order the grid visits in, so a higher one is
        // dropped before the costlier shape test: once 9 is found, 12 is skipped and 4 is still
        // tested.
        if (best && b.id > best->id()) return;
        const bool hit = strict ? shapesOverlap(query, b.entity->shape()) : shapesMeet(query, b.entity->shape());
        if (hit) best = b.entity;
    });
    return best;
}

bool World::overlaps(const Entity& a, const Entity& b) { return shapesOverlap(a.shape(), b.shape()); }

bool World::placeFree(const Entity& e, double x, double y) {
    const PlacedShape at = e.shapeAt(x, y);
    return !lowestMeeting(at, nullptr, &e, true, true);
}

Entity* World::placeMeeting(const Entity& e, double x, double y, const KindSet& kinds) {
    return lowestMeeting(e.shapeAt(x, y), &kinds, &e, true, false);
}

Entity* World::collisionLine(double x1, double y1, double x2, double y2, const KindSet& kinds, const Entity* except) {
    return lowestMeeting(PlacedShape::segment(x1, y1, x2, y2), &kinds, except, false, false);
}

Entity* World::collisionRect(double x1, double y1, double x2, double y2, const KindSet& kinds, const Entity* except) {
    return lowestMeeting(PlacedShape::rectangle(x1, y1, x2, y2), &kinds, except, false, false);
}

Entity* World::collisionPoint(double x, double y, const KindSet& kinds, const Entity* except) {
    return lowestMeeting(PlacedShape::point(x, y), &kinds, except, false, false);
}

Entity* World::anythingAt(double x, double y, const Entity* except) {
    return lowestMeeting(PlacedShape::point(x, y), nullptr, except, false, false);
}

double World::distanceToPoint(const Entity& e, double x, double y) {
    if (e.shape().empty()) return pointDistance(e.x(), e.y(), x, y);
    return boxDistance(e.box(), x, y);
}

double World::distanceToEntity(const Entity& a, const Entity& b) {
    // An entity without a shape counts as a box of no size at its position. For the others the
    // distance is between boxes, not between the exact shapes.
    const Box ba = a.shape().empty() ? Box{a.x(), a.y(), a.x(), a.y()} : a.box();
    const Box bb = b.shape().empty() ? Box{b.x(), b.y(), b.x(), b.y()} : b.box();
    return boxDistance(ba, bb);
}

// Goes forward one unit at a time and stops at the last free place: if 1 to 3 units on are free
// and 4 is not, it ends 3 units on. The distance is cut to whole steps, 7.9 giving 7 and anything
// below 1 none. An entity that already overlaps a solid stays where it is.
void World::moveContactSolid(Entity& e, double direction, double maxDistance) {
    if (!placeFree(e, e.x(), e.y())) return;
    const double dx = lengthdirX(1, direction), dy = lengthdirY(1, direction);
    double x = e.x(), y = e.y();
    for (int step = 1; step <= static_cast<int>(maxDistance); ++step) {
        if (!placeFree(e, x + dx, y + dy)) break;
        x += dx;
        y += dy;
    }
    e.setPosition(x, y);
}

// Changes the speed only and leaves the position alone. With speeds 4 and 3 and a wall that blocks
// just the sideways part, the result is -4 and 3.
void World::moveBounceSolid(Entity& e) {
    // Try the move again with one part of the motion reversed at a time; if neither clears, reverse both.
    const double h = e.hspeed(), v = e.vspeed();
    if (placeFree(e, e.x() + h, e.y() + v)) return;
    const bool hBlocked = !placeFree(e, e.x() + h, e.y());
    const bool vBlocked = !placeFree(e, e.x(), e.y() + v);
    if (hBlocked) e.setHspeed(-h);
    if (vBlocked) e.setVspeed(-v);
    // Each part alone is free and only the two together are blocked, as when a corner is met head
    // on.
    if (!hBlocked && !vBlocked) {
        e.setHspeed(-h);
        e.setVspeed(-v);
    }
}

// --- sleep -------------------------------------------------------------------------------

void World::sleep(Entity& e, const Box& region) {
    // A change still in the queue would otherwise be filed after the entity fell asleep and wake
    // it for something that came before.
    refileShapes();
    if (!e.alive() || e.shape().empty()) return;
    // The region takes in the entity's own box, so that it wakes when it moves or goes.
    const Box& own = e.box();
    grid_.sleep(e, Box{std::min(region.left, own.left), std::min(region.top, own.top), std::max(region.right, own.right),
                       std::max(region.bottom, own.bottom)});
    // Only a kind that can make up for missed steps in one go stops stepping; any other keeps its
    // step calls while asleep.
    if (e.kind().stepsAsleep) {
        e.steppedTo_ = lastStepOf(e);
        e.dozing_ = true;
        steppersStale_ = true;
    }
}

// In frame 100 with the step pass at id 20, entity 15 gives 100 and entity 30 gives 99. Before the
// pass begins stepFrame_ is still 99, so the answer is 99 for all; after it stepAt_ is the
// greatest id, so the answer is 100 for all.
std::int64_t World::lastStepOf(const Entity& e) const {
    // Passed by this frame's step pass, or made during it: its next step is the next frame's.
    const bool passed = stepFrame_ == frame_ && (e.id() <= stepAt_ || e.id() >= stepNewId_);
    return passed ? frame_ : frame_ - 1;
}

// An entity that dozed off with its step of frame 100 done and is roused after the step pass of
// frame 110 makes up 10 steps; roused before that pass, it makes up 9 and takes the tenth in the
// pass. Only the variables are handed over, so a kind with stepsAsleep must have some.
void World::catchUpSteps(Entity& e) {
    const std::int64_t to = lastStepOf(e);
    if (to <= e.steppedTo_) return;
    e.kind().stepsAsleep(*e.vars_, to - e.steppedTo_);
    e.steppedTo_ = to;
}

void World::rouse(Entity& e) {
    if (!e.dozing_) return;
    catchUpSteps(e);
    e.dozing_ = false;
    if (!e.alive()) return;
    // Not yet reached by this frame's step pass: stepped in it, in its place.
    if (passSteppers_ && lastStepOf(e) < frame_) {
        stepHeap_.push_back(&e);
        std::push_heap(stepHeap_.begin(), stepHeap_.end(), madeLater);
    }
    // If the step list has not been refreshed since the entity dozed off, it still stands there,
    // and clearing dozing_ is enough.
    if (!e.stepListed_) {
        rejoining_.push_back(&e);
        steppersStale_ = true;
    }
}

// Once a frame at most: the sleepers leave the step list and the woken come back, in the order they were made.
void World::refreshSteppers() {
    auto& list = phase_[Kind::kStep];
    std::erase_if(list, [](Entity* e) {
        if (e->dozing_) e->stepListed_ = false;
        return e->dozing_;
    });
    // What stands before this mark is already in order, so only the returning ones are sorted and
    // then merged in, instead of sorting the whole list.
    const auto back = static_cast<std::ptrdiff_t>(list.size());
    for (Entity* e : rejoining_)
        if (!e->stepListed_ && !e->dozing_ && e->kind().takesPart[Kind::kStep]) {
            e->stepListed_ = true;
            list.push_back(e);
        }
    rejoining_.clear();
    std::sort(list.begin() + back, list.end(), madeEarlier);
    std::inplace_merge(list.begin(), list.begin() + back, list.end(), madeEarlier);
    steppersStale_ = false;
}

bool World::resting(Entity& e) {
    refileShapes();  // what changed near it so far wakes it first
    if (e.asleep_ && !e.still()) grid_.wake(e);
    return e.asleep_;
}

// --- snapshots ---------------------------------------------------------------------------

struct WorldSnapshot {
    std::vector<Entity> entities;  // in the order they were made
    int room = 0;
    std::int64_t frame = 0;
    double speed = 60;
    View view;
    Random random;
    Effects effects;
    Colour colour;
    double alpha = 1;
    std::string font;
    double pointerX = 0, pointerY = 0;
    bool down[kButtonCount] = {false, false};
    bool ended = false;
    EntityId nextId = 0;
};

size_t entityCount(const WorldSnapshot& s) { return s.entities.size(); }

// Dead entities are left out, and so are a pending room change and the state of a running pass, so
// a snapshot belongs between frames.
std::shared_ptr<const WorldSnapshot> World::save() const {
    auto s = std::make_shared<WorldSnapshot>();
    s->entities.reserve(entities_.size());
    for (const auto& e : entities_)
        if (e->alive()) s->entities.push_back(*e);
    s->room = room_;
    s->frame = frame_;
    s->speed = speed_;
    s->view = view_;
    s->random = random_;
    s->effects = effects_;
    s->colour = canvas_.colour();
    s->alpha = canvas_.alpha();
    s->font = canvas_.font();
    s->pointerX = pointerX_;
    s->pointerY = pointerY_;
    std::copy(std::begin(down_), std::end(down_), s->down);
    s->ended = ended_;
    s->nextId = nextId_;
    return s;
}

// Empties the lists and builds them again from the saved entities. The room is stored as an index
// and the entities refer to their kinds, so the snapshot must come from a world with the same
// rooms and kinds. It is only read, and can be restored again.
void World::restore(const WorldSnapshot& s) {
    for (Entity* e : entities_) pool_.free(e);
    pool_.reuseAll();
    entities_.clear();
    byId_.clear();
    std::fill(kindCount_.begin(), kindCount_.end(), 0);
    for (auto& list : byKind_) list.clear();
    for (auto& list : phase_) list.clear();
    shapeQueue_.clear();
    drawOrder_.clear();
    timed_.clear();
    moving_.clear();
    movingSorted_ = true;
    movers_.clear();
    turned_.clear();
    rejoining_.clear();
    steppersStale_ = false;
    // room() goes by this index, so it is set before the grid takes its size from the room.
    room_ = s.room;
    grid_.reset(room().width, room().height);
    // Entities come in the order they were made, so every list below stays in that order.
    for (const Entity& saved : s.entities) {
        Entity& e = *pool_.make(saved);
        e.world_ = this;
        // The queue was emptied above; a flag copied as true would keep later changes of this
        // shape from being queued.
        e.queued_ = false;
        e.cells_[0] = e.cells_[1] = 0;
        e.cells_[2] = e.cells_[3] = -1;
        byId_[e.id()] = &e;
        byKind_[static_cast<size_t>(e.kind().index)].push_back(&e);
        for (int p = 0; p < Kind::kPhases; ++p)
            if (e.kind().takesPart[p]) phase_[p].push_back(&e);
        // A dozing entity is listed too: runStep passes over it, and rouse then has no need to
        // bring it back.
        e.stepListed_ = e.kind().takesPart[Kind::kStep];
        kindCountChanged(e.kind(), +1);
        if (e.timed_) timed_.push_back(&e);
        if (!e.shape().empty()) grid_.insert(e);
        entities_.push_back(&e);
        if (!e.restsToTheBit()) startMoving(e);
        markMover(e);
    }
    timedSorted_ = true;
    drawOrderStale_ = true;
    anyRemoved_ = false;
    colliding_ = false;
    collidingMover_ = firstNewId_ = 0;
    change_ = Change::None;
    frame_ = s.frame;
    stepFrame_ = frame_;
    // Marks the saved frame's step pass as finished, so lastStepOf gives the saved frame for all
    // entities until the next pass.
    stepAt_ = std::numeric_limits<EntityId>::max();
    speed_ = s.speed;
    view_ = s.view;
    random_ = s.random;
    effects_ = s.effects;
    canvas_.setColour(s.colour);
    canvas_.setAlpha(s.alpha);
    canvas_.setFont(FontName(s.font));
    pointerX_ = s.pointerX;
    pointerY_ = s.pointerY;
    std::copy(std::begin(s.down), std::end(s.down), down_);
    ended_ = s.ended;
    nextId_ = s.nextId;
}

// The values go in one after another, so two worlds match only if their entities stand in the same
// order. Variables are reached through the field table, so one that is not listed there has no
// part in the hash.
void World::hashState(StateHash& h) const {
    h.add(room_);
    h.add(frame_);
    h.add(speed_);
    h.add(view_.rect.x);
    h.add(view_.rect.y);
    h.add(pointerX_);
    h.add(pointerY_);
    for (bool d : down_) h.add(d);
    h.add(random_.lastSeed());
    h.add(random_.draws());
    for (const Entity* entity : entities_) {
        const Entity& e = *entity;
        // Skipped, so that the hash is the same before and after the dead are freed.
        if (!e.alive()) continue;
        h.add(static_cast<std::uint64_t>(e.id()));
        h.add(e.kind().index);
        for (double v : {e.x_, e.y_, e.hspeed_, e.vspeed_, e.gravity_, e.gravityDirection, e.angle_, e.xscale_,
                         e.yscale_, e.alpha})
            h.add(v);
        h.add(static_cast<int>(e.sprite_));
        h.add(e.visible);
        h.add(e.depth_);
        for (int t : e.timers_) h.add(t);
        if (e.vars_)
            for (const VarField& f : e.kind().vars.fields) {
                const Value v = f.get(*e.rawVars());
                switch (v.type) {
                    case Value::Type::Number: h.add(v.number); break;
                    case Value::Type::Ref: h.add(static_cast<std::uint64_t>(v.ref)); break;
                    case Value::Type::Text: h.add(std::string_view(v.text)); break;
                }
            }
    }
}

// --- the frame ---------------------------------------------------------------------------

void World::runFrame(const FrameInput& input) {
    // Counted up first, because lastStepOf tells by this number whether the frame's step pass has
    // begun.
    ++frame_;
    runTimers();
    runInput(input);
    runStep();
    runMotion();
    runOutside();
    runCollisions();
    effects_.update();
    followView();
    drawFrame();
    freeRemoved();
    // The length of one frame in milliseconds: a speed of 60 gives about 16.7 and 30 gives about
    // 33.3. It comes before the room change, so the speed is still that of the frame just played.
    sound_.device().advance(1000.0 / speed_);
    // Comes last because entering a room frees entities, which no running pass could bear.
    applyRoomChange();
}

void World::runTimers() {
    // Only entities with a timer running are looked at, in the order they were made.
    if (!timedSorted_) {
        std::sort(timed_.begin(), timed_.end(), [](const Entity* a, const Entity* b) { return a->id() < b->id(); });
        timedSorted_ = true;
    }
    // Reactions may set timers and so add to timed_; the copy keeps the walk steady, and an entity
    // that joins now is first counted in the next frame.
    const std::vector<Entity*> due = timed_;
    for (Entity* entity : due) {
        Entity& e = *entity;
        // A later timer set by an earlier one's reaction is still counted in this visit: if timer
        // 0 sets timer 2 to 5, it stands at 4 afterwards.
        for (int k = 0; k < 4 && e.alive(); ++k) {
            int& t = e.timers_[static_cast<size_t>(k)];
            if (t <= 0) continue;
            if (--t == 0) {
                t = -1;  // off before the reaction, which may set it again
                call(e.kind().timer[static_cast<size_t>(k)], e);
            }
        }
    }
    // Works on timed_ and not on the copy, so entities that joined during the pass are kept.
    // Clearing the flag lets one that dropped out be listed again.
    std::erase_if(timed_, [](Entity* e) {
        const bool running = e->alive() && *std::max_element(e->timers_.begin(), e->timers_.end()) > 0;
        if (!running) e->timed_ = false;
        return !running;
    });
}

bool World::pointerOver(const Entity& e, double x, double y) {
    refileShapes();
    return shapesMeet(PlacedShape::point(x, y), e.shape());
}

// Folds the frame's events into edges. Each press and release keeps the pointer position of its
// own moment, so a click counts where it was made even if the pointer moved on. A press and
// release within one frame give both edges but leave the button up, so the held reactions do not
// run. A press of a button already down is ignored.
World::InputEdges World::readInput(const FrameInput& input) {
    InputEdges edges;
    for (const InputEvent& ev : input.events) {
        const size_t b = static_cast<size_t>(ev.button);
        switch (ev.type) {
            case InputEvent::Type::Move:
                pointerX_ = ev.x;
                pointerY_ = ev.y;
                break;
            case InputEvent::Type::Press:
                if (down_[b]) break;
                down_[b] = edges.pressed[b] = true;
                edges.pressAt[b][0] = pointerX_;
                edges.pressAt[b][1] = pointerY_;
                break;
            case InputEvent::Type::Release:
                if (!down_[b]) break;
                down_[b] = false;
                edges.released[b] = true;
                edges.releaseAt[b][0] = pointerX_;
                edges.releaseAt[b][1] = pointerY_;
                break;
            case InputEvent::Type::KeyPress:
                edges.keys.push_back(ev.key);
                break;
        }
    }
    return edges;
}

// The kind is read again for each entity, so one that an earlier reaction turned answers as its
// new kind.
void World::reactOver(const std::vector<Entity*>& takers, const bool (&when)[kButtonCount], ButtonReactions reactions,
                      const double (&at)[kButtonCount][2]) {
    for (size_t b = 0; b < kButtonCount; ++b)
        if (when[b])
            for (Entity* e : takers) {
                const Reaction& react = (e->kind().*reactions)[b];
                if (react && pointerOver(*e, at[b][0], at[b][1])) call(react, *e);
            }
}

void World::reactAnywhere(const std::vector<Entity*>& takers, const bool (&when)[kButtonCount], ButtonReactions reactions) {
    for (size_t b = 0; b < kButtonCount; ++b)
        if (when[b])
            for (Entity* e : takers) call((e->kind().*reactions)[b], *e);
}

void World::reactEnterLeave(const std::vector<Entity*>& takers) {
    for (Entity* entity : takers) {
        Entity& e = *entity;
        const Kind& k = e.kind();
        if (!e.alive() || (!k.pointerEnter && !k.pointerLeave)) continue;
        // Only a change against the remembered state brings a reaction. Entities shut out by a
        // modal one are not visited and keep their old state, so a leave they missed comes once
        // they take input again.
        const bool inside = pointerOver(e, pointerX_, pointerY_);
        if (inside == e.pointerInside_) continue;
        e.pointerInside_ = inside;
        call(inside ? k.pointerEnter : k.pointerLeave, e);
    }
}

void World::runInput(const FrameInput& input) {
    const InputEdges edges = readInput(input);

    // Each phase sees the entities there when it begins; those made during it wait for the next frame.
    // While a modal entity is there only the modal ones take input, but Escape reaches all.
    const std::vector<Entity*> everyTaker = snapshot(Kind::kInput);
    std::vector<Entity*> modalOnly;
    // Decided once for the frame: if a reaction removes the modal entity, the others still get no
    // input until the next frame, so the press that closed it does not reach what lies behind.
    const bool modal = std::any_of(everyTaker.begin(), everyTaker.end(),
                                   [](const Entity* e) { return e->alive() && e->kind().modal; });
    if (modal) std::copy_if(everyTaker.begin(), everyTaker.end(), std::back_inserter(modalOnly),
                            [](const Entity* e) { return e->kind().modal; });
    const std::vector<Entity*>& takers = modal ? modalOnly : everyTaker;
    for (Key key : edges.keys)
        for (Entity* e : key == Key::Escape ? everyTaker : takers) call(e->kind().keyPressed[static_cast<size_t>(key)], *e);

    // Reactions to the pointer over an entity come before those to the pointer anywhere:
    // a button sees its press before the figure does.
    double pointerAt[kButtonCount][2];
    for (auto& at : pointerAt) at[0] = pointerX_, at[1] = pointerY_;
    // down_ already includes this frame's presses, so in the frame of a press the held reaction
    // runs before the pressed one.
    reactOver(takers, down_, &Kind::heldOver, pointerAt);
    reactOver(takers, edges.pressed, &Kind::pressedOver, edges.pressAt);
    reactOver(takers, edges.released, &Kind::releasedOver, edges.releaseAt);
    reactEnterLeave(takers);
    reactAnywhere(takers, down_, &Kind::heldAnywhere);
    reactAnywhere(takers, edges.pressed, &Kind::pressedAnywhere);
    reactAnywhere(takers, edges.released, &Kind::releasedAnywhere);
}

void World::runStep() {
    if (steppersStale_) refreshSteppers();
    stepFrame_ = frame_;
    stepAt_ = 0;
    // Entities made from here on have this id or a higher one, which is how lastStepOf knows that
    // their first step belongs to the next frame.
    stepNewId_ = nextId_;
    passSteppers_ = &phase_[Kind::kStep];
    const size_t n = passSteppers_->size();
    for (size_t i = 0;;) {
        // Read again on each turn, since a reaction may have switched the pass to its copy. The
        // copy has the same entries in the same places, so i and n stay right.
        const std::vector<Entity*>& steppers = *passSteppers_;
        Entity* next;
        // Merges two sequences ordered by id: with 3, 8 and 12 in the list and 5 roused onto the
        // heap, the visits go 3, 5, 8, 12.
        if (!stepHeap_.empty() && (i == n || stepHeap_.front()->id() < steppers[i]->id())) {
            std::pop_heap(stepHeap_.begin(), stepHeap_.end(), madeLater);
            next = stepHeap_.back();
            stepHeap_.pop_back();
        } else if (i < n) {
            // The entity halfway ahead was asked for a few visits ago, so its variables can be asked for now.
            if (i + kAhead < n) steppers[i + kAhead]->prefetch();
            if (i + kAhead / 2 < n) steppers[i + kAhead / 2]->prefetchVars();
            next = steppers[i++];
        } else {
            break;
        }
        Entity& e = *next;
        if (e.id() <= stepAt_) continue;  // woken before the pass came to it, and met in the list as well
        stepAt_ = e.id();
        // The list is refreshed only before the pass, so an entity that dozed off since then is
        // still met here.
        if (!e.dozing_) call(e.kind().step, e);
    }
    stepAt_ = std::numeric_limits<EntityId>::max();
    passSteppers_ = nullptr;
}

void World::runMotion() {
    // Only what may move is looked at; what came to rest leaves the list until it is set moving again.
    if (!movingSorted_) {
        std::sort(moving_.begin(), moving_.end(), madeEarlier);
        movingSorted_ = true;
    }
    const size_t n = moving_.size();
    size_t kept = 0;
    for (size_t i = 0; i < n; ++i) {
        if (i + kAhead < n) moving_[i + kAhead]->prefetch();
        Entity& e = *moving_[i];
        if (!e.alive()) continue;
        // Written only when it differs (to the bit), so that a line at rest stays clean in the cache.
        if (std::bit_cast<std::uint64_t>(e.xprev_) != std::bit_cast<std::uint64_t>(e.x_)) e.xprev_ = e.x_;
        if (std::bit_cast<std::uint64_t>(e.yprev_) != std::bit_cast<std::uint64_t>(e.y_)) e.yprev_ = e.y_;
        // Gravity goes into the speed before the move, so it counts in the same frame: a vspeed of
        // 2 with 0.5 added moves y from 100 to 102.5, while yprev_ keeps 100 for the collisions.
        if (e.gravity_ != 0) {
            e.hspeed_ += lengthdirX(e.gravity_, e.gravityDirection);
            e.vspeed_ += lengthdirY(e.gravity_, e.gravityDirection);
            e.motionChanged();
        }
        if (e.hspeed_ != 0 || e.vspeed_ != 0) e.setPosition(e.x_ + e.hspeed_, e.y_ + e.vspeed_);
        if (e.restsToTheBit())
            e.inMotion_ = false;
        else
            moving_[kept++] = &e;
    }
    moving_.resize(kept);
}

void World::runOutside() {
    const double w = roomWidth(), h = roomHeight();
    // Walks a copy, as reactions may create or turn entities; the kind and alive() are therefore
    // tested again for each.
    for (Entity* entity : snapshot(Kind::kOutside)) {
        Entity& e = *entity;
        if (!e.kind().outsideRoom || !e.alive()) continue;
        const Box b = e.shape().empty() ? Box{e.x(), e.y(), e.x(), e.y()} : e.box();
        // A box that just touches the edge is still inside: in a room 800 wide, a left side at 800
        // stays and one at 800.5 is out.
        if (b.right < 0 || b.left > w || b.bottom < 0 || b.top > h) call(e.kind().outsideRoom, e);
    }
}

void World::runCollisions() {
    std::vector<Entity*>& partners = partners_;
    colliding_ = true;
    // Entities made during the pass have this id or a higher one. They are not movers in this
    // frame, but movers may still meet them as partners.
    firstNewId_ = nextId_;
    // Only movers that may be awake, or that moved in their sleep, are looked at, in the order they
    // were made: the others would be passed over as sleepers. Those woken or set moving during the
    // pass join the ones still to come.
    std::erase_if(movers_, [](Entity* e) {
        const bool kept = e->alive() && e->kind().takesPart[Kind::kCollide] && (!e->asleep_ || !e->still());
        if (!kept) e->moverListed_ = false;
        return !kept;
    });
    passOpen_ = true;
    passedUpTo_ = 0;
    passHeap_.clear();
    for (Entity* e : movers_) markMover(*e);
    for (Entity* e : moving_) markMover(*e);
    for (;;) {
        refileShapes();  // what changed so far wakes sleepers first
        takeWoken();
        if (passHeap_.empty()) break;
        std::pop_heap(passHeap_.begin(), passHeap_.end(), madeLater);
        Entity& e = *passHeap_.back();
        passHeap_.pop_back();
        if (e.id() <= passedUpTo_) continue;  // marked more than once
        // Raised before the reactions run, so that an entity marked again by its own reaction is
        // not visited twice.
        passedUpTo_ = e.id();
        if (!e.alive() || (e.asleep_ && resting(e))) continue;
        const Kind* kind = &e.kind();
        if (kind->collisions.empty()) continue;
        refileShapes();
        if (e.shape().empty()) continue;
        partners.clear();
        // Blocks at rest only touch their neighbours: the box test keeps them from being looked at again.
        const Box box = e.box();
        grid_.visit(box, [&](Grid::Body& o) {
            if (o.entity != &e && kind->collidesWith.has(o.kind) && boxesOverlap(box, o.box)) partners.push_back(o.entity);
        });
        if (partners.empty()) continue;
        std::sort(partners.begin(), partners.end(), [](Entity* a, Entity* b) { return a->id() < b->id(); });
        collidingMover_ = e.id();
        // Rules go in the order of the kind and partners by id within each rule. The partners are
        // gathered once, but their kind is compared at each rule, so a partner that turned
        // meanwhile is met by the rules for its new kind.
        for (const Kind::Collision& rule : kind->collisions) {
            for (Entity* o : partners) {
                if (!e.alive() || &e.kind() != kind) break;  // gone, or turned into another kind
                if (!o->alive() || o->kind().index != rule.withIndex) continue;
                collide(e, rule, *o);
            }
        }
    }
    passOpen_ = false;
    passTurned_.clear();
    // With no mover at work and colliding_ still set, a change of kind during the catch-up is
    // queued with firstNewId_, so that the movers from before the pass are all considered for it.
    collidingMover_ = 0;
    meetTurned();
    colliding_ = false;
}

void World::collide(Entity& mover, const Kind::Collision& rule, Entity& other) {
    refileShapes();
    // Tested for each rule and partner, because an earlier reaction may have moved either one.
    // Being put back by a first solid can also free the mover from the partners after it.
    if (!shapesOverlap(mover.shape(), other.shape())) return;
    // Against a solid partner the mover goes back to where it stood before this frame's move.
    if (mover.kind().solid || other.kind().solid) mover.setPosition(mover.xprev_, mover.yprev_);
    rule.react(*game_, mover, other);
}

void World::meetTurned() {
    // An entity that turned into another kind during the collisions is met in the same frame by the
    // movers that were already past it, so that what it touches reacts whatever order things were made in
    // (the crates on both sides of a crate a rocket sets off).
    std::vector<Entity*> movers;
    // Reactions here may turn further entities and add to turned_, so the walk goes by index and
    // each entry is copied before the list can grow. A chain of turnings is followed to its end
    // within the frame.
    for (size_t i = 0; i < turned_.size(); ++i) {
        const Turned t = turned_[i];
        Entity& x = *t.entity;
        if (!x.alive()) continue;
        const Kind* kind = &x.kind();
        refileShapes();
        if (x.shape().empty()) continue;
        movers.clear();
        // If mover 7 turned this entity, only ids below 7 are gathered; those above 7 came to it
        // in their own turn of the pass.
        grid_.visit(x.box(), [&](Grid::Body& o) {
            if (o.entity != &x && o.id < t.seenBelow && o.entity->kind().collidesWith.has(kind->index))
                movers.push_back(o.entity);
        });
        std::sort(movers.begin(), movers.end(), [](Entity* a, Entity* b) { return a->id() < b->id(); });
        for (Entity* m : movers) {
            const Kind* moverKind = &m->kind();
            for (const Kind::Collision& rule : moverKind->collisions) {
                if (!m->alive() || &m->kind() != moverKind || !x.alive() || &x.kind() != kind) break;
                if (rule.withIndex == kind->index) collide(*m, rule, x);
            }
        }
    }
    turned_.clear();
}

ViewRect World::viewRect() const {
    // Without a view the whole room is shown one to one, its size cut to whole screen units.
    if (view_.enabled) return view_.rect;
    const RoomDef& r = room();
    ViewRect whole;
    whole.x = 0;
    whole.y = 0;
    whole.w = r.width;
    whole.h = r.height;
    whole.portW = static_cast<int>(r.width);
    whole.portH = static_cast<int>(r.height);
    return whole;
}

void World::followView() {
    if (!view_.enabled || view_.follow.empty()) return;
    const Entity* target = first(view_.follow);
    if (!target) return;
    ViewRect& v = view_.rect;
    // A border wider than half the view would set the two edge tests against each other, so it is
    // capped there. With a view 800 wide at x 0, a border of 200 and the target at 700, only 100
    // is left on the right, so x becomes 700 + 200 - 800 = 100.
    const double hb = std::min(view_.hborder, v.w / 2), vb = std::min(view_.vborder, v.h / 2);
    if (target->x() - v.x < hb) v.x = target->x() - hb;
    if (v.x + v.w - target->x() < hb) v.x = target->x() + hb - v.w;
    if (target->y() - v.y < vb) v.y = target->y() - vb;
    if (v.y + v.h - target->y() < vb) v.y = target->y() + vb - v.h;
    // In a room 1000 wide the same view can go no further than 200. A room smaller than the view
    // would give a negative limit, which clamp does not allow, so the limit is at least 0.
    v.x = std::clamp(v.x, 0.0, std::max(0.0, roomWidth() - v.w));
    v.y = std::clamp(v.y, 0.0, std::max(0.0, roomHeight() - v.h));
}

void World::drawFrame() {
    if (drawOrderStale_) {
        drawOrder_.clear();
        for (auto& e : entities_)
            if (e->alive()) drawOrder_.push_back(e);
        std::sort(drawOrder_.begin(), drawOrder_.end(), drawnBefore);
        drawOrderStale_ = false;
        drawersStale_ = true;
    }
    // Where a picture is neither kept nor shown, only the kinds that draw for themselves are visited.
    const bool unseen = canvas_.unseen();
    if (unseen && drawersStale_) {
        drawers_.clear();
        for (Entity* e : drawOrder_)
            if (e->kind().draw) drawers_.push_back(e);
        drawersStale_ = false;
    }
    const std::vector<Entity*>& order = unseen ? drawers_ : drawOrder_;
    // From here until the flag is cleared, entities made or moved in depth only mark the order as
    // stale, so the list being walked does not change.
    drawing_ = true;
    canvas_.beginFrame();
    // Taken once, so a reaction that moves the view while drawing changes the next frame and not
    // half of this one. The shake goes to the renderer alone.
    const ViewRect view = viewRect();
    canvas_.renderer().beginFrame(effects_.shaken(view), room().background);
    effects_.draw(canvas_, false, view);
    for (size_t i = 0; i < order.size(); ++i) {
        if (i + kAhead < order.size()) order[i + kAhead]->prefetch();
        Entity& e = *order[i];
        if (!e.alive() || !e.visible) continue;
        // A draw reaction takes the place of the entity's own picture, so a kind that wants both
        // must draw itself in its reaction.
        if (e.kind().draw)
            call(e.kind().draw, e);
        else
            canvas_.self(e);
    }
    effects_.draw(canvas_, true, view);
    drawing_ = false;
    canvas_.renderer().endFrame();
}

}  // namespace quillo
