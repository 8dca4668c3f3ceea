#include "elements/fall_block.hpp"

#include "elements/common_reactions.hpp"
#include "elements/names.hpp"
#include "scoring/names.hpp"
#include "state/game.hpp"

namespace quillo {

constexpr int kBreakTimer = 0;

void setGravity(Entity& e) {
    e.setGravity(0.05);
    e.gravityDirection = 270;
}

void killBlockGravity(Entity& e) {
    e.setGravity(0);
    e.stop();
}

namespace {

double width(Game& g, const Entity& e) { return g.world.sprites().get(e.sprite()).width; }
double height(Game& g, const Entity& e) { return g.world.sprites().get(e.sprite()).height; }

// Whether the sound played.
bool landingSound(Game& g, Entity& e) {
    World& w = g.world;
    FallBlockVars& v = e.vars(kinds::fallBlock);
    const double mid = e.x() + width(g, e) / 2, foot = e.y() + height(g, e);
    // Armed only once the block has been seen with air under it, so blocks that start on the ground stay quiet.
    if (!w.anythingAt(mid, foot + 5, &e)) v.sfx = 0;
    static const KindNames landsOn{{tags::block}, {kinds::goal, kinds::death}};
    if (v.sfx == 0 && w.collisionLine(mid, foot + 1, mid, foot + 5, w.kinds(landsOn), &e)) {
        g.sound().play(sounds::fall_sfx);
        v.sfx = 1;
        return true;
    }
    return false;
}

// The check every third frame, skipped while the block sleeps. A check that changes nothing puts the
// block to sleep: until something in the space its queries read changes, the next would change nothing
// either. A block under it still moving, or an explosion it meets, keeps it awake.
void fallCheck(Game& g, Entity& e) {
    World& w = g.world;
    if (w.resting(e)) return;
    FallBlockVars& v = e.vars(kinds::fallBlock);
    const double x = e.x(), y = e.y();
    const int sfx = v.sfx;
    const EntityId bottom = v.bottom.id;
    fall(g, e);
    if (landingSound(g, e) || !e.still() || e.x() != x || e.y() != y || v.sfx != sfx || v.bottom.id != bottom) return;
    const Entity* under = w.find(v.bottom);
    static const KindNames explo{kinds::explo};
    if ((under && under->speed() != 0) || w.placeMeeting(e, e.x(), e.y(), w.kinds(explo))) return;
    const Box& b = e.box();
    w.sleep(e, Box{b.left - 1, b.top - 1, b.right + 1, std::max(e.y() + 24, b.bottom + 5) + 1});
}

}  // namespace

void fall(Game& g, Entity& e) {
    World& w = g.world;
    FallBlockVars& v = e.vars(kinds::fallBlock);
    const double mid = e.x() + width(g, e) / 2;
    // The segment starts on the block's own top edge, so the block itself is found when nothing else is.
    static const KindNames fallBlocks{kinds::fallBlock};
    Entity* under = w.collisionLine(mid, e.y(), mid, e.y() + 24, w.kinds(fallBlocks), &e);
    if (!under) under = &e;
    v.bottom = under->ref();
    if (w.placeFree(e, e.x(), e.y() + 1.5)) {
        setGravity(e);
    } else {
        killBlockGravity(e);
        if (under->speed() == 0) w.moveContactSolid(e, 270, 10);
    }
}

Kind fallBlockKind() {
    Kind k(kinds::fallBlock);
    k.tags = {tags::block};
    k.sprite = sprites::fallBlock_s;
    k.solid = true;
    k.vars = VarTable::of<FallBlockVars>()
                 .field("checkForFall", &FallBlockVars::checkForFall)
                 .field("sfx", &FallBlockVars::sfx)
                 .field("bottom", &FallBlockVars::bottom);
    k.create = [](Game&, Entity& e) { setGravity(e); };
    k.step = [](Game& g, Entity& e, FallBlockVars& v) {
        if (v.checkForFall == 1) {
            v.checkForFall = 2;
        } else if (v.checkForFall == 2) {
            v.checkForFall = 3;
        } else {
            v.checkForFall = 1;
            fallCheck(g, e);
        }
    };
    // Asleep, the step only turns the counter (the check returns at once); after its first step the
    // counter is 1, 2 or 3 and goes round with a period of three.
    k.stepsAsleep = [](KindVars& vars, std::int64_t steps) {
        int& c = static_cast<FallBlockVars&>(vars).checkForFall;
        c = c == 1 ? 2 : c == 2 ? 3 : 1;
        c = 1 + static_cast<int>((c - 1 + (steps - 1) % 3) % 3);
    };
    const CollisionReaction rest = [](Game&, Entity& e, Entity&) { killBlockGravity(e); };
    k.on(kinds::death, rest).on(kinds::tnt, rest).on(kinds::steel, rest).on(kinds::platform, rest).on(kinds::fallBlock, rest);
    k.on(kinds::explo, breakAfterExplosion(kBreakTimer));
    k.timer[kBreakTimer] = removeSelf;
    return k;
}

}  // namespace quillo
