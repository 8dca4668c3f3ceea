// What the player sees and hears besides the rules: the head drawn on the body, the death
// effect, the landing marker, sounds and their cap, the level music, explosions and fades.
// None of it may change what the rules see.
#include <gtest/gtest.h>

#include "elements/names.hpp"
#include "platform/headless/headless_audio.hpp"
#include "player/names.hpp"
#include "state/level_music.hpp"
#include "tests/support.hpp"

namespace quillo::test {
namespace {

// A level: controller, a floor with its top at y 300, the body standing at (400, 285).
std::unique_ptr<TestGame> level(std::vector<RoomObject> extra = {}, double width = 800) {
    std::vector<RoomObject> objects{at("control", 0, 0)};
    row(objects, "platform", 0, width, 300);
    // Extras go in before the legs, so they come earlier in the room's order than the body.
    for (RoomObject& o : extra) objects.push_back(o);
    objects.push_back(at("legs", 400, 285));
    auto t = std::make_unique<TestGame>(
        std::vector<RoomDef>{room("level", objects, width), room("next", objects, width), room("menu", {})});
    // The first frame is already behind the caller, so draws and sounds may exist before a test
    // does anything.
    t->step();
    return t;
}

// Gives copies in drawing order, so an entry with a higher index was drawn later and the list
// stays valid after further steps.
std::vector<DrawRecord> spriteDraws(TestGame& t, const std::string& name) {
    std::vector<DrawRecord> out;
    for (const DrawRecord& r : t.world().draw().records())
        if (r.type == DrawRecord::Type::Sprite && t.world().sprites().get(r.sprite).name == name) out.push_back(r);
    return out;
}

// Takes two frames, one for the press and one for the release; tests that count frames have to add
// them.
void jump(TestGame& t, double x, double y) {
    t.mouse(x, y);
    t.press();
    t.step();
    t.release();
    t.step();
}

TEST(Feel, TheHeadIsDrawnOnTheBodyWhileItsOwnPlaceLagsAFrameInFlight) {
    auto t = level();
    jump(*t, 500, 100);
    t->step(3);
    const Entity& legs = t->one("legs");
    const Entity& head = t->one("head");
    // The two heights must differ first, or the check of the drawn place below would pass even if
    // the head were drawn at its own position.
    EXPECT_NE(head.y(), legs.y() - 10) << "the rules' head is where the body was before this frame's move";
    const std::vector<DrawRecord> drawn = spriteDraws(*t, "head_smooth_s");
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].x, legs.x());
    EXPECT_EQ(drawn[0].y, legs.y() - 10);
}

// A death block beside the body: the room starts again in the frame of the touch, and the next
// frames still show the figure fading where it died and the flashing edges.
TEST(Feel, DeathShowsWhereItHappenedWithoutDelayingTheRestart) {
    auto t = level({at("death", 440, 284)});
    jump(*t, 700, 250);
    int frames = 0;
    while (t->store().jumps == 1 && frames++ < 40) t->step();
    ASSERT_EQ(t->store().jumps, 0) << "the level started again";
    EXPECT_EQ(t->one("legs").x(), 400);
    // The restart has only just happened at this point; the ghost and the edges are looked for in
    // the next frame's draws.
    t->step();
    EXPECT_EQ(spriteDraws(*t, "legs_s").size(), 2u) << "the figure, and its ghost where it died";
    int edges = 0;
    for (const DrawRecord& r : t->world().draw().records())
        if (r.type == DrawRecord::Type::Rect && r.colour == Colour{226, 85, 63}) ++edges;
    // One rectangle for each side of the picture.
    EXPECT_EQ(edges, 4);
    t->step(30);
    EXPECT_EQ(spriteDraws(*t, "legs_s").size(), 1u) << "short";
}

TEST(Feel, FallingOutShowsTheFigureGoingAtTheBottomEdge) {
    // There is no floor in this room, so the body falls from its start without any input.
    TestGame t({room("pit", {at("control", 0, 0), at("legs", 400, 560)})});
    // A second draw of the legs is the ghost, so the loop stops in the first frame that shows it.
    int frames = 0;
    while (spriteDraws(t, "legs_s").size() < 2 && frames++ < 60) t.step();
    const std::vector<DrawRecord> legs = spriteDraws(t, "legs_s");
    ASSERT_EQ(legs.size(), 2u) << "the figure starting again, and its ghost";
    EXPECT_EQ(t.one("legs").y(), 560) << "the level started again at once";
    // The ghost is the second draw. It must be lower than the start at 560 but no lower than 600,
    // or it would be out of sight.
    EXPECT_LE(legs[1].y, 600);
    EXPECT_GT(legs[1].y, 560);
}

TEST(Feel, JumpsLandingsAndTheWinAreHeard) {
    auto t = level({at("goal", 560, 200)});
    // Called for its effect: it hands over the sounds so far and empties the list, so each later
    // call gives only what is new.
    t->soundsPlayed();
    jump(*t, 500, 100);
    EXPECT_EQ(t->soundsPlayed(), std::vector<std::string>{"jump_sfx"});
    // Few enough frames that the body is still in the air, which makes the next press a second
    // jump.
    t->step(4);
    t->press();
    t->step();
    t->release();
    EXPECT_EQ(t->soundsPlayed(), std::vector<std::string>{"jump2_sfx"});
    std::vector<std::string> heard;
    for (int i = 0; i < 90; ++i) {
        t->step();
        for (const std::string& s : t->soundsPlayed()) heard.push_back(s);
    }
    // The flight may end on the floor or at the goal, so the two sounds are counted together.
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "land_sfx") + std::count(heard.begin(), heard.end(), "win_sfx"),
              1) << "one landing or one win, not a sound for every frame of standing";
}

TEST(Feel, ASoundPlaysAtMostThreeCopiesAndStillAsLong) {
    HeadlessAudio capped(QUILLO_SOUNDS_DIR);
    capped.play("rockethit_sfx", false);
    capped.play("rockethit_sfx", false);  // a crate and its explosion in the same frame
    // Two calls with no time between them count as one copy, so the same sound is not doubled in
    // loudness.
    EXPECT_EQ(capped.playingCopies("rockethit_sfx"), 1);
    for (int i = 0; i < 8; ++i) {
        capped.play("rockethit_sfx", false);
        // Eight steps of 25 ms make 200 ms, so the copies overlap and the cap is put to use.
        capped.advance(25);  // a chain: eight blasts within 0.2 s
        EXPECT_LE(capped.playingCopies("rockethit_sfx"), kMaxCopies);
    }
    const double length = wavDurationMs(std::string(QUILLO_SOUNDS_DIR) + "/rockethit_sfx.wav");
    // The last copy is already 25 ms in, so this brings it to 5 ms before its end; the 10 ms below
    // take it 5 ms past.
    capped.advance(length - 30);
    EXPECT_TRUE(capped.isPlaying("rockethit_sfx")) << "the newest copy plays to its end";
    capped.advance(10);
    EXPECT_FALSE(capped.isPlaying("rockethit_sfx"));
}

TEST(Feel, LevelMusicPlaysOnFromLevelToLevelAndEndsWhenTheLevelsAreLeft) {
    auto t = level();
    t->step(60);
    EXPECT_TRUE(t->world().sound().isPlaying(sounds::levelmusic));
    // Empties the list of calls, so that the loop which started the music in the first level is
    // not counted below.
    t->world().sound().take();
    t->world().gotoRoom("next");
    // One frame to change rooms and sixty in the new one, as long as the first level was given to
    // start its music.
    t->step(61);
    EXPECT_TRUE(t->world().sound().isPlaying(sounds::levelmusic));
    int loops = 0;
    // Each comparison adds 0 or 1, so this counts the calls that would start the level music
    // again.
    for (const SoundCall& c : t->world().sound().take()) loops += c.name == sounds::levelmusic.str() && c.op == "loop";
    EXPECT_EQ(loops, 0) << "not started again in the next level";
    t->world().gotoRoom("menu");
    t->step();
    EXPECT_FALSE(t->world().sound().isPlaying(sounds::levelmusic));
}

TEST(Feel, TheLandingMarkerStandsWhereTheCurveMeetsABlock) {
    std::vector<RoomObject> ledge;
    row(ledge, "platform", 480, 560, 200);
    auto t = level(ledge);
    t->mouse(500, 100);
    t->press();
    t->step();
    std::vector<DrawRecord> dots;
    // The red circles are the dots of the curve, kept in drawing order, so the last one is where
    // the curve ends.
    for (const DrawRecord& r : t->world().draw().records())
        if (r.type == DrawRecord::Type::Circle && r.colour == Colour{255, 0, 0}) dots.push_back(r);
    const std::vector<DrawRecord> marker = spriteDraws(*t, "landmark_s");
    ASSERT_EQ(marker.size(), 1u);
    EXPECT_EQ(marker[0].x, dots.back().x);
    EXPECT_EQ(marker[0].y, dots.back().y);
    // A curve that leaves the room lands nowhere.
    std::vector<RoomObject> objects{at("control", 0, 0)};
    // Just enough floor to stand on, so the curve to the right has nothing to land on before it
    // leaves the room.
    row(objects, "platform", 384, 416, 300);
    objects.push_back(at("legs", 400, 285));
    TestGame alone({room("ledge", objects)});
    alone.step();
    alone.mouse(700, 250);
    alone.press();
    alone.step();
    EXPECT_TRUE(spriteDraws(alone, "landmark_s").empty());
}

// A row of crates set off by a rocket: debris and a shake, the same run as before.
TEST(Feel, AnExplosionIsAnimatedAndShakesThePictureButNotTheView) {
    std::vector<RoomObject> crates;
    row(crates, "tnt", 200, 264, 284);
    auto t = level(crates);
    // Flies left at 5 a frame from 300, so twenty frames are up to 100 pixels, enough to reach the
    // near end of the row.
    t->world().create(kinds::rocket, 300, 290).setMotion(180, 5);
    double scale = 0;
    bool grew = false;
    for (int i = 0; i < 20; ++i) {
        t->step();
        for (const DrawRecord& r : spriteDraws(*t, "explo_s")) {
            grew = grew || r.xscale > scale;
            scale = r.xscale;
        }
        // Checked in each frame, since a shake that reached this view would change what the rules
        // see.
        EXPECT_EQ(t->world().viewRect().shakeX, 0) << "the rules' view never shakes";
    }
    EXPECT_TRUE(grew);
    // One rocket clears the whole row, so the crates set each other off.
    EXPECT_FALSE(t->world().exists(kinds::tnt));
}

TEST(Feel, ANewRoomFadesInAndARestartDoesNot) {
    // Finds the fade by its shape and colour: a rectangle over the whole 800 by 600 picture.
    auto fadeAlpha = [](TestGame& t) {
        for (const DrawRecord& r : t.world().draw().records())
            if (r.type == DrawRecord::Type::Rect && r.x == 0 && r.y == 0 && r.x2 == 800 && r.y2 == 600 &&
                r.colour == Colour{31, 36, 56})
                return r.alpha;
        // No such rectangle means no fade. Written 0.0 because the lambda's return type is deduced
        // and both returns must be double.
        return 0.0;
    };
    auto t = level();
    t->world().gotoRoom("next");
    t->step();
    // The first step ends with the change of room, so the second is the first to draw in the new
    // one.
    t->step();
    const double first = fadeAlpha(*t);
    EXPECT_GT(first, 0.5);
    t->step(3);
    EXPECT_LT(fadeAlpha(*t), first);
    t->step(6);
    EXPECT_EQ(fadeAlpha(*t), 0) << "about 150 ms";
    t->world().restartRoom();
    // The same two frames as after the change of room, where the fade was at its strongest, so a
    // fade on restart would show here.
    t->step();
    t->step();
    EXPECT_EQ(fadeAlpha(*t), 0);
}

}  // namespace
}  // namespace quillo::test
