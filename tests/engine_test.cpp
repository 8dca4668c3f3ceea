// The runtime's rules: the order of a frame, timers, change of kind, the solid rule, motion,
// removal and room changes, drawing order, the view and the random source.
#include <gtest/gtest.h>

#include "elements/names.hpp"
#include "scoring/names.hpp"
#include "engine/error.hpp"
#include "player/names.hpp"
#include "state/names.hpp"
#include "tests/support.hpp"

namespace quillo::test {
namespace {

// The shared log that the reactions below write to. Creation notes into it as well, so a test that
// checks a frame clears it before building its game and again just before the frames it looks at.
std::vector<std::string> events;

void note(std::string what) { events.push_back(std::move(what)); }

// The struct behind both "probe" and "changed". Each kind lists its own fields of it: "probe"
// lists count and other, "changed" only count.
struct ProbeVars : KindVars {
    int count = 0;
    EntityRef other;
};
// These names carry the struct as well as the text, so e.vars(probe) gives a ProbeVars without a
// cast.
const KindNameOf<ProbeVars> probe{"probe"}, changed{"changed"};

// A kind that notes every event it sees.
void addProbe(KindRegistry& kinds) {
    Kind k(KindName("probe"));
    k.sprite = sprites::platform_s;
    k.vars = VarTable::of<ProbeVars>().field("count", &ProbeVars::count).field("other", &ProbeVars::other);
    k.create = [](Game&, Entity& e) {
        note("create");
        // Set for one frame ahead, so "timer" is the first note of the first frame that runs.
        e.setTimer(0, 1);
    };
    k.timer[0] = [](Game&, Entity&) { note("timer"); };
    k.pressedOver[0] = [](Game&, Entity&) { note("press over"); };
    k.heldOver[0] = [](Game&, Entity&) { note("held over"); };
    k.pressedAnywhere[0] = [](Game&, Entity&) { note("press anywhere"); };
    k.step = [](Game&, Entity&) { note("step"); };
    // The position goes into the note because the solid rule moves the probe before this runs; the
    // text shows which place the reaction saw. The cast drops any fraction.
    k.on(kinds::platform, [](Game&, Entity& e, Entity&) { note("collision at " + std::to_string(static_cast<int>(e.x()))); });
    k.roomStart = [](Game&, Entity&) { note("room start"); };
    k.draw = [](Game&, Entity&) { note("draw"); };
    kinds.add(std::move(k));

    Kind other(KindName("changed"));
    other.sprite = sprites::steel_s;
    // With no field "other" here, a change from "probe" has one variable to carry over and one
    // without a counterpart.
    other.vars = VarTable::of<ProbeVars>().field("count", &ProbeVars::count);
    other.create = [](Game&, Entity&) { note("changed create"); };
    kinds.add(std::move(other));

    Kind mover(KindName("mover"));  // moves right and notes where it stands when it meets a platform or a goal
    mover.sprite = sprites::platform_s;
    mover.create = [](Game&, Entity& e) { e.setHspeed(4); };
    // One reaction serves a solid and a non-solid kind. The note names the other entity's kind so
    // that a test can tell the two meetings apart.
    const CollisionReaction meet = [](Game&, Entity& e, Entity& o) {
        note(o.kind().name + " seen at " + std::to_string(static_cast<int>(e.x())));
    };
    mover.on(kinds::platform, meet).on(kinds::head, meet);
    kinds.add(std::move(mover));
}

TEST(Frame, RunsTimersInputStepMotionCollisionsDrawingInThatOrder) {
    events.clear();
    TestGame t({room("r", {at("platform", 100, 100), at("probe", 90, 100)})}, {}, addProbe);
    // Building the game enters the room but runs no frame: there is creation and room start, but
    // no timer, step or draw yet.
    EXPECT_EQ(events, (std::vector<std::string>{"create", "room start"}));
    events.clear();
    Entity& probe = t.one("probe");
    // The move would take the probe from 90 to 93, so "collision at 90" below can only come from
    // its being put back.
    probe.setHspeed(3);
    // The pointer has to lie on the probe, or the two over-entity reactions would not run. A fresh
    // press counts as held too, so one frame gives both notes.
    t.mouse(95, 105);
    t.press();
    t.step();
    // Over-entity reactions come before reactions anywhere; the platform is solid, so the probe
    // meets it back where it stood before the frame's move.
    EXPECT_EQ(events, (std::vector<std::string>{"timer", "held over", "press over", "press anywhere", "step",
                                                "collision at 90", "draw"}));
}

TEST(Frame, TimersRunOutNFramesAfterTheyAreSet) {
    events.clear();
    TestGame t({room("r", {at("probe", 0, 0)})}, {}, [](KindRegistry& kinds) {
        addProbe(kinds);
        Kind k(KindName("ticker"));
        // Set before frame 1, so the timer runs out in frame 3; setting it again there gives
        // frames 6 and 9.
        k.create = [](Game&, Entity& e) { e.setTimer(2, 3); };
        k.timer[2] = [](Game& g, Entity& e) {
            note("tick " + std::to_string(g.world.frame()));
            e.setTimer(2, 3);  // set again inside its own reaction
        };
        k.step = [](Game& g, Entity& e) {
            // Steps come after timers within a frame, so a timer of 1 set in the step of frame 5
            // runs out in frame 6, the same frame as the second tick. That puts timers 1 and 2
            // side by side to show their order.
            if (g.world.frame() == 5) e.setTimer(1, 1);
        };
        k.timer[1] = [](Game& g, Entity&) { note("one " + std::to_string(g.world.frame())); };
        kinds.add(std::move(k));
    });
    t.world().create(KindName("ticker"), 0, 0);
    events.clear();
    t.step(9);
    // rfind with position 0 gives 0 only for a text that starts with the word, and a non-zero
    // value otherwise. What starts with neither word, such as the probe's own notes, is dropped.
    std::erase_if(events, [](const std::string& s) { return s.rfind("tick", 0) && s.rfind("one", 0); });
    // Within a frame an entity's timers run in order 0 to 3.
    EXPECT_EQ(events, (std::vector<std::string>{"tick 3", "one 6", "tick 6", "tick 9"}));
}

TEST(Frame, ChangeOfKindKeepsTheEntityAndRunsTheNewCreation) {
    events.clear();
    TestGame t({room("r", {at("probe", 40, 50)})}, {}, addProbe);
    Entity& e = t.one("probe");
    const EntityId id = e.id();
    e.vars(probe).count = 7;
    // This field is filled although "changed" does not list it, so the change has to cope with a
    // variable that has nowhere to go.
    e.vars(probe).other = e.ref();
    // Direction 90 points up and y grows downwards, hence the vspeed of -2 expected after the
    // change.
    e.setMotion(90, 2);
    e.setTimer(3, 10);
    events.clear();
    t.world().changeKind(e, KindName("changed"));
    // The new kind's creation runs once, and nothing is noted for the old kind.
    EXPECT_EQ(events, std::vector<std::string>{"changed create"});
    EXPECT_EQ(e.id(), id);
    // Compares addresses: the entity must refer to the registry's own kind, not to an equal copy.
    EXPECT_EQ(&e.kind(), &t.world().kinds().get("changed"));
    EXPECT_EQ(t.world().find(id), &e);
    EXPECT_EQ(e.x(), 40);
    EXPECT_DOUBLE_EQ(e.vspeed(), -2);
    // No frame has run since the timer was set, so the full 10 must still be there; a change of
    // kind does not clear timers.
    EXPECT_EQ(e.timer(3), 10);
    EXPECT_EQ(e.vars(changed).count, 7);   // a variable of the same name keeps its value
    EXPECT_EQ(t.world().sprites().get(e.sprite()).name, sprites::steel_s.str());
    EXPECT_FALSE(t.world().exists(KindName("probe")));
    EXPECT_TRUE(t.world().exists(KindName("changed")));
}

// Shares nothing with ProbeVars but the base, so it serves as the wrong struct in each of the
// three checks below.
struct OtherVars : KindVars {
    double level = 0;
};

TEST(KindVariables, AKindAndAStructThatDoNotMatchStopStartUpOrThrow) {
    // A reaction that takes another kind's variables.
    KindRegistry kinds;
    Kind k(KindName("mistyped"));
    k.vars = VarTable::of<ProbeVars>();
    // The third parameter's type tells which variables the reaction wants. The mismatch is found
    // in resolve, before a step could run with the wrong struct.
    k.step = [](Game&, Entity&, OtherVars& v) { v.level = 1; };
    kinds.add(std::move(k));
    try {
        kinds.resolve(sprites());
        // Reached only if resolve did not throw; without it a missing error would pass unnoticed.
        ADD_FAILURE() << "resolved";
    } catch (const GameError& e) {
        EXPECT_NE(std::string(e.what()).find("kind 'mistyped' has a reaction that takes the variables"), std::string::npos) << e.what();
    }
    // A name declared with a struct its kind does not keep.
    KindRegistry game;
    Kind typed(KindName("probe"));
    typed.vars = VarTable::of<ProbeVars>();
    game.add(std::move(typed));
    game.resolve(sprites());
    // The matching declaration goes first, to show that the check objects to the struct and not to
    // the declaration as such.
    EXPECT_NO_THROW(checkVarTypes({{NameSort::Kind, "probe", "here.hpp:3", varsType<ProbeVars>()}}, game));
    try {
        checkVarTypes({{NameSort::Kind, "probe", "here.hpp:3", varsType<OtherVars>()}}, game);
        ADD_FAILURE() << "checked";
    } catch (const GameError& e) {
        // The message repeats the place given with the declaration, so that whoever meets it can
        // find the name to correct.
        EXPECT_EQ(std::string(e.what()), "the kind 'probe' (declared at here.hpp:3) keeps other variables than its name says");
    }
    // An entity asked for the variables of a kind it is not.
    TestGame t({room("r", {at("probe", 0, 0), at("mover", 50, 0)})}, {}, addProbe);
    // "mover" lists no variables at all, so asking for the probe's must throw.
    EXPECT_THROW(t.one("mover").vars(probe), GameError);
    // The kind's name is right and only the struct differs, so comparing names would not be enough
    // to catch this.
    EXPECT_THROW(t.one("probe").vars(KindNameOf<OtherVars>("probe")), GameError);
}

TEST(Frame, AMoverMeetingASolidIsPutBackBeforeItsReaction) {
    events.clear();
    // The mover starts at 82, moves 4 a frame, and overlaps the platform at 100 from x 86 on;
    // a head (not solid) at 300 is met where the mover stands after its move.
    TestGame t({room("r", {at("platform", 100, 0), at("mover", 82, 0)})}, {}, addProbe);
    t.step();
    // The move from 82 to 86 makes the overlap; the mover goes back to 82 and only then does its
    // reaction run.
    EXPECT_EQ(events, std::vector<std::string>{"platform seen at 82"});
    Entity& mover = t.one("mover");
    EXPECT_EQ(mover.x(), 82);  // it stays put against the platform, frame after frame
    events.clear();
    t.step();
    EXPECT_EQ(events, std::vector<std::string>{"platform seen at 82"});

    events.clear();
    // Starts clear of the platform, so this mover's one meeting is with the head: 282 + 4 = 286,
    // and it is not put back.
    Entity& free = t.world().create(KindName("mover"), 282, 300);
    t.world().create(kinds::head, 300, 308);
    t.step();
    // The first mover is still pressed against the platform and notes that again, so the head's
    // note is the second. The size is asserted because events[1] is read next.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1], "head seen at 286");
    EXPECT_EQ(free.x(), 286);
}

TEST(Frame, AKindTakenDuringCollisionsIsMetInThatFrameByMoversMadeBeforeAndAfter) {
    events.clear();
    auto kinds = [](KindRegistry& kinds) {
        Kind fuse(KindName("fuse"));  // notes the frame it meets a flash in
        fuse.sprite = sprites::platform_s;
        fuse.on(KindName("flash"), [](Game& g, Entity& e, Entity&) {
            note("fuse at " + std::to_string(static_cast<int>(e.x())) + " frame " + std::to_string(g.world.frame()));
        });
        kinds.add(std::move(fuse));
        Kind lighter(KindName("lighter"));  // turns into a flash on meeting a platform
        lighter.sprite = sprites::platform_s;
        // The change happens in the middle of the collisions: no flash exists when the frame
        // begins, and both fuses must still meet it before the frame ends.
        lighter.on(kinds::platform, [](Game& g, Entity& e, Entity&) { g.world.changeKind(e, KindName("flash")); });
        kinds.add(std::move(lighter));
        Kind flash(KindName("flash"));
        flash.sprite = sprites::platform_s;
        kinds.add(std::move(flash));
    };
    // The fuses stand on either side of the lighter and are made one before and one after it, so
    // neither order of creation may miss the new kind.
    TestGame t({room("r", {at("fuse", 90, 100), at("lighter", 100, 100), at("fuse", 110, 100), at("platform", 100, 110)})},
               {}, kinds);
    t.step();
    // Only the frame matters here, not which fuse came first. Sorted as text, "fuse at 110" comes
    // before "fuse at 90".
    std::sort(events.begin(), events.end());
    EXPECT_EQ(events, (std::vector<std::string>{"fuse at 110 frame 1", "fuse at 90 frame 1"}));
}

TEST(Frame, RemovedEntitiesStopAtOnceAndRoomChangesWaitForTheFrameEnd) {
    events.clear();
    auto kinds = [](KindRegistry& kinds) {
        addProbe(kinds);
        Kind k(KindName("killer"));
        k.step = [](Game& g, Entity&) {
            // The search gives null when no probe is left, hence the test before the reference is
            // taken.
            if (Entity* probe = g.world.first(KindName("probe"))) g.world.destroy(*probe);
            // Only asks for the change: the rest of the frame still runs in "r", and "r2" is
            // entered at its end.
            g.world.gotoRoom("r2");
        };
        kinds.add(std::move(k));
    };
    // The killer steps first and removes the probe, which then neither steps nor draws.
    TestGame t({room("r", {at("killer", 0, 0), at("probe", 0, 0)}), room("r2", {})}, {}, kinds);
    events.clear();
    t.step();
    // The probe's timer ran before the killer's step removed it, so that note stays, while "step"
    // and "draw" never come.
    EXPECT_EQ(events, std::vector<std::string>{"timer"});
    EXPECT_EQ(t.world().room().name, "r2");
    EXPECT_TRUE(t.world().exists(kinds::master));  // persistent
    EXPECT_FALSE(t.world().exists(KindName("killer")));
}

TEST(Frame, DrawsByDepthFurtherBackFirst) {
    TestGame t({room("r", {at("legs", 100, 285), at("platform", 90, 300), at("steel", 200, 200)})});
    t.mouse(400, 286);
    t.step();
    // The legs are first in the room's list but are drawn after the platform and the steel, so the
    // order does not come from the list.
    EXPECT_EQ(t.spritesDrawn(), (std::vector<std::string>{"platform_s", "steel_s", "legs_s", "whereami_s", "head_smooth_s"}));
}

TEST(Frame, KeepsDrawingAfterEntitiesAreRemoved) {
    TestGame t({room("r", {at("platform", 100, 300), at("steel", 200, 300), at("steel", 300, 300)})});
    t.step();
    t.world().destroy(*t.world().first(kinds::steel));
    // Several frames, so that a removed entity left in a kept draw order would have the chance to
    // show up again.
    t.step(3);
    EXPECT_EQ(t.spritesDrawn(), (std::vector<std::string>{"platform_s", "steel_s"}));
}

TEST(Frame, DrawOrderFollowsEntitiesMadeAndDepthsChangedBetweenFrames) {
    TestGame t({room("r", {at("platform", 0, 300), at("steel", 20, 300), at("tnt", 40, 300)})});
    t.step();
    World& w = t.world();
    w.first(kinds::steel)->setDepth(-5);
    w.create(kinds::goal, 60, 300).setDepth(50);
    w.create(kinds::platform, 80, 300).setDepth(-5);
    // The same depth as the goal made above. The tie goes to the lower id, so the older crate is
    // drawn before the goal although its depth was set later.
    w.first(kinds::tnt)->setDepth(50);
    t.step();
    std::vector<std::pair<int, EntityId>> drawn;
    for (const DrawRecord& r : w.draw().records())
        for (const auto& e : w.entities())
            if (r.type == DrawRecord::Type::Sprite && e->sprite() == r.sprite && e->x() == r.x && e->y() == r.y)
                drawn.push_back({-e->depth(), e->id()});
    // Guards the next check: a list with entities missing could be sorted and still prove nothing.
    ASSERT_EQ(drawn.size(), 5u);
    EXPECT_TRUE(std::is_sorted(drawn.begin(), drawn.end())) << testing::PrintToString(drawn);
}

void addPainter(KindRegistry& kinds) {
    Kind k(KindName("painter"));  // draws for itself, and notes where
    k.sprite = sprites::platform_s;
    k.draw = [](Game&, Entity& e) { note("draw at " + std::to_string(static_cast<int>(e.x()))); };
    kinds.add(std::move(k));
}

// Where draws are neither kept nor shown only the kinds that draw for themselves are visited: they
// still draw in the draw order as entities come, go, change kind and depth.
TEST(Frame, KindsThatDrawForThemselvesDrawInOrderWhetherTheFrameIsSeenOrNot) {
    for (bool seen : {true, false}) {
        SCOPED_TRACE(seen ? "seen" : "unseen");
        events.clear();
        TestGame t({room("r", {at("painter", 0, 100), at("steel", 20, 100), at("painter", 40, 100)})}, {}, addPainter);
        World& w = t.world();
        // With recording off no draw records can be checked, so the order is read from the
        // painters' notes in both runs.
        w.draw().setRecording(seen);
        t.step();
        EXPECT_EQ(events, (std::vector<std::string>{"draw at 0", "draw at 40"}));
        events.clear();
        std::vector<Entity*> painters = w.all(KindName("painter"));
        painters[1]->setDepth(5);
        w.create(KindName("painter"), 60, 100);
        t.step();
        // Depth 5 puts the painter at 40 behind the others. The new one at 60 shares the depth of
        // the one at 0 and, being younger, follows it.
        EXPECT_EQ(events, (std::vector<std::string>{"draw at 40", "draw at 0", "draw at 60"}));
        events.clear();
        // The steel was made second and keeps its id, so as a painter it draws after the one at 0
        // and before the one at 60.
        w.changeKind(*w.first(kinds::steel), KindName("painter"));
        t.step();
        EXPECT_EQ(events, (std::vector<std::string>{"draw at 40", "draw at 0", "draw at 20", "draw at 60"}));
        events.clear();
        w.destroy(*painters[0]);
        // Hidden but not removed: it must not draw, just like the destroyed one, which leaves 20
        // and 60.
        painters[1]->visible = false;
        t.step();
        EXPECT_EQ(events, (std::vector<std::string>{"draw at 20", "draw at 60"}));
    }
}

// Two kinds tagged "pair" (registered "second" first) and a mover that reacts to the tag.
void addTagged(KindRegistry& kinds) {
    for (const char* name : {"second", "first"}) {
        Kind k(KindName{name});
        k.sprite = sprites::steel_s;
        k.tags = {TagName("pair")};
        kinds.add(std::move(k));
    }
    Kind mover(KindName("tagmover"));
    mover.sprite = sprites::platform_s;
    mover.create = [](Game&, Entity& e) { e.setHspeed(4); };
    mover.on(TagName("pair"), [](Game&, Entity&, Entity& o) { note("met " + o.kind().name); });
    kinds.add(std::move(mover));
}

TEST(Tags, AFamilyIsOneQueryAndOneReactionKindByKindInTheOrderTheKindsWereRegistered) {
    events.clear();
    TestGame t({room("r", {at("first", 30, 100), at("second", 120, 100), at("first", 60, 100)})}, {}, addTagged);
    std::vector<std::string> found;
    for (const Entity* e : t.world().all(TagName("pair"))) found.push_back(e->kind().name + " " + std::to_string(int(e->x())));
    // Sorted by kind first, so the one "second" leads although the room lists a "first" before it;
    // within a kind the entities keep the room's order.
    EXPECT_EQ(found, (std::vector<std::string>{"second 120", "first 30", "first 60"}));
    EXPECT_TRUE(t.world().kinds().tagged(TagName("pair")).has(t.world().kinds().get("first").index));
    EXPECT_FALSE(t.world().kinds().tagged(TagName("pair")).has(t.world().kinds().get("tagmover").index));
    // Asking for a tag that no kind carries gives an empty list, whereas reacting to one is an
    // error, as the next test shows.
    EXPECT_TRUE(t.world().all(TagName("nothing")).empty());

    // Meeting one of each in the same frame: the reactions run in the kinds' order, not the map's.
    TestGame meet({room("r", {at("first", 100, 100), at("second", 100, 100), at("tagmover", 96, 100)})}, {}, addTagged);
    events.clear();
    meet.step();
    EXPECT_EQ(events, (std::vector<std::string>{"met second", "met first"}));
}

TEST(Tags, AReactionToATagThatNoKindCarriesIsAnError) {
    KindRegistry kinds;
    Kind k(KindName("lonely"));
    k.on(TagName("nobody"), [](Game&, Entity&, Entity&) {});
    kinds.add(std::move(k));
    try {
        // Adding the kind raises no error; the tag is checked here, once the registry holds its
        // kinds, so a kind may react to a tag whose carriers are added later.
        kinds.resolve(sprites());
        ADD_FAILURE() << "resolved";
    } catch (const GameError& e) {
        EXPECT_EQ(std::string(e.what()), "kind 'lonely' reacts to the tag 'nobody', which no kind carries");
    }
}

TEST(Motion, GravityAddsToSpeedAndAStoppedEntityKeepsItsDirection) {
    TestGame t({room("r", {at("probe", 100, 100)})}, {}, addProbe);
    Entity& e = t.one("probe");
    e.setGravity(0.5);
    e.gravityDirection = 270;
    t.step(2);
    EXPECT_DOUBLE_EQ(e.vspeed(), 1.0);
    // Gravity is added before the move: frame 1 moves 0.5 to 100.5, frame 2 moves 1.0 to 101.5.
    EXPECT_DOUBLE_EQ(e.y(), 101.5);
    EXPECT_DOUBLE_EQ(e.direction(), 270);
    e.setGravity(0);
    e.setMotion(180, 3);
    e.stop();
    EXPECT_EQ(e.speed(), 0);
    // No direction is given here. The entity must remember 180 from before the stop, which makes a
    // speed of 0.5 an hspeed of -0.5.
    e.setSpeed(0.5);
    EXPECT_DOUBLE_EQ(e.hspeed(), -0.5);
    EXPECT_EQ(e.vspeed(), 0);
}

TEST(View, KeepsItsEntityInSightWithinTheRoom) {
    RoomDef r = room("r", {at("legs", 100, 100)}, 1600, 600);
    r.view = {true, {0, 0, 400, 300, 800, 600}, "legs", 150, 100};
    TestGame t({r});
    Entity& legs = t.one("legs");
    legs.setPosition(1000, 250);
    // Without gravity the legs stay where they were put, so the sums below can use the exact
    // position.
    legs.setGravity(0);
    t.step();
    const ViewRect v = t.world().viewRect();
    // The legs must stay 150 from the view's right edge and 100 from its bottom: 1000 + 150 - 400
    // = 750, and 250 + 100 - 300 = 50.
    EXPECT_EQ(v.x, 1000 + 150 - 400);
    EXPECT_EQ(v.y, 250 + 100 - 300);
    legs.setPosition(1590, 20);
    t.step();
    // Following the legs alone would give 1590 + 150 - 400 = 1340, but a 400 wide view in a 1600
    // wide room stops at 1200. Upwards, 20 - 100 = -80 stops at 0.
    EXPECT_EQ(t.world().viewRect().x, 1200);  // never past the room's edge
    EXPECT_EQ(t.world().viewRect().y, 0);
}

TEST(RandomSource, RepeatsForASeedAndFreshSeedsComeFromTheSource) {
    Random a(7), b(7);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(a.real(100), b.real(100));
    // The new seed is drawn from the generator itself, so two generators in the same state still
    // agree afterwards.
    a.freshSeed();
    b.freshSeed();
    EXPECT_EQ(a.range(-5, 5), b.range(-5, 5));
    // Rounding up a number between 0 and N gives 1 about once in N draws.
    Random r(3);
    int ones = 0;
    for (int i = 0; i < 120000; ++i) ones += r.roundedUp(120) == 1;
    // 120000 / 120 = 1000 are expected with a spread of about 32, so 120 allows nearly four times
    // that. The seed is fixed, so the count is the same on each run.
    EXPECT_NEAR(ones, 1000, 120);
}

}  // namespace
}  // namespace quillo::test
