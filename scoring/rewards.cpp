/*
 * Finds out which rewards a win has just opened and announces them in a fading banner. setOldVars
 * puts the progress values into the goal's variables when the room starts; after the win,
 * checkRewards compares them with the store and arms the banner for conditions that hold now and
 * whose value has changed. armBanner only stores the message and sets a timer, which starts the
 * display. The snapshot must be taken before checkScore and saveScore change the store, or nothing
 * would count as new.
 */
#include "scoring/rewards.hpp"

#include "scoring/names.hpp"
#include "scoring/progress.hpp"
#include "state/game.hpp"
#include "state/names.hpp"

namespace quillo {
namespace {

constexpr int kShowTimer = 0;
// Four seconds at the full speed of 60.
constexpr int kShowFrames = 240;

// The snapshot's per-chapter values and the chapters they stand for, in the order of the announcements.
struct ChapterReward {
    // A pointer to member lets one row serve for declaring the variable, filling it and comparing
    // it.
    int RewardSnapshot::*old;
    const char* name;
    int chapter;
    const char* message;
};
const ChapterReward kChapterRewards[] = {
    {&RewardSnapshot::oldch1max, "oldch1max", 1, "New Reward: Red Laser"},
    {&RewardSnapshot::oldch2max, "oldch2max", 2, "New Reward: Pink Laser"},
    {&RewardSnapshot::oldch4max, "oldch4max", 4, "New Reward: Blue Laser"},
    {&RewardSnapshot::oldch7max, "oldch7max", 7, "New Reward: Purple Laser"},
    {&RewardSnapshot::oldch10max, "oldch10max", 10, "New Reward: Black Laser"},
    {&RewardSnapshot::oldch14max, "oldch14max", 14, "New Reward: Big Hair"},
    {&RewardSnapshot::oldch17max, "oldch17max", 17, "New Reward: Rainbow Hair"},
    {&RewardSnapshot::oldch20max, "oldch20max", 20, "New Reward: Mohawk"},
};

// Groups 1-3 to 25-27; the last group, 28-30, opens nothing.
struct GroupSnapshot {
    int RewardSnapshot::*old;
    const char* name;
};
// The position gives the group's first chapter, 3 * i + 1: entry 0 starts at chapter 1, entry 8 at
// chapter 25. Reordering the rows would tie the names to other chapters.
const GroupSnapshot kGroups[] = {
    {&RewardSnapshot::old123max, "old123max"}, {&RewardSnapshot::old456max, "old456max"},
    {&RewardSnapshot::old789max, "old789max"}, {&RewardSnapshot::old012max, "old012max"},
    {&RewardSnapshot::old345max, "old345max"}, {&RewardSnapshot::old678max, "old678max"},
    {&RewardSnapshot::old901max, "old901max"}, {&RewardSnapshot::old234max, "old234max"},
    {&RewardSnapshot::old567max, "old567max"},
};

Entity* banner(Game& g) { return g.world.first(kinds::notificationbox); }

}  // namespace

VarTable rewardSnapshotFields() {
    auto b = VarTable::of<RewardSnapshot>();
    for (const ChapterReward& r : kChapterRewards) b.field(r.name, r.old);
    for (const GroupSnapshot& group : kGroups) b.field(group.name, group.old);
    b.field("oldGold", &RewardSnapshot::oldGold).field("oldPlat", &RewardSnapshot::oldPlat);
    return b;
}

void setOldVars(Game& g, RewardSnapshot& v) {
    const Store& s = g.store;
    for (const ChapterReward& r : kChapterRewards) v.*r.old = s.chmax[r.chapter];
    for (size_t i = 0; i < std::size(kGroups); ++i) v.*kGroups[i].old = groupWins(s, 3 * static_cast<int>(i) + 1);
    // 3 and 4 are the Medal values for gold and platinum; checkRewards must ask for the same two.
    v.oldGold = achievedScore(s, 3);
    v.oldPlat = achievedScore(s, 4);
}

void checkRewards(Game& g, const RewardSnapshot& v) {
    const Store& s = g.store;
    // Every row that holds arms the banner; when several hold, the last one's message shows.
    for (const ChapterReward& r : kChapterRewards)
        if (s.chmax[r.chapter] == 5 && s.chmax[r.chapter] != v.*r.old) armBanner(g, r.message);
    // Tested for equality, so the news comes with the win that lands on the limit and not with
    // later ones. If the limit were 12, going from 11 to 12 would arm the banner and going from 12
    // to 13 would not.
    for (size_t i = 0; i < std::size(kGroups); ++i) {
        const int wins = groupWins(s, 3 * static_cast<int>(i) + 1);
        if (wins == s.winsToUnlockNext && wins != v.*kGroups[i].old) armBanner(g, "New Chapters Unlocked!");
    }
    // Checked last, so these messages replace a chapter or group message armed by the same win.
    const int gold = achievedScore(s, 3), plat = achievedScore(s, 4);
    if (gold == 1 && gold != v.oldGold) armBanner(g, "New Reward: Destruction Mode");
    if (plat == 1 && plat != v.oldPlat) armBanner(g, "New Reward: Rocket Mode");
}

void armBanner(Game& g, const std::string& message) {
    Entity* box = banner(g);
    // Without a banner entity the message is dropped.
    if (!box) return;
    box->vars(kinds::notificationbox).message = message;
    // Arming again before the timer runs replaces the message and sets the timer anew, so messages
    // do not queue up.
    box->setTimer(kShowTimer, 1);
}

Kind notificationboxKind() {
    Kind k(kinds::notificationbox);
    // Next arms the banner and changes rooms straight after, so the banner has to live on into the
    // new room for its timer to run.
    k.persistent = true;
    k.depth = -1000;
    k.vars = VarTable::of<BannerVars>()
                 .field("message", &BannerVars::message)
                 .field("note", &BannerVars::note)
                 .field("life", &BannerVars::life)
                 .field("totallife", &BannerVars::totallife);
    k.timer[kShowTimer] = [](Game&, Entity&, BannerVars& v) {
        v.note = 1;
        v.life = kShowFrames;
        v.totallife = kShowFrames;
    };
    // Only x follows the view; y stays where the banner was placed.
    k.step = [](Game& g, Entity& e) { e.setX(g.world.viewRect().x + 10); };
    // Shows the present message again; once a display has run out, that is the single dot set in
    // the draw step.
    k.keyPressed[static_cast<size_t>(Key::Zero)] = [](Game& g, Entity& e) {
        armBanner(g, e.vars(kinds::notificationbox).message);
    };
    k.draw = [](Game& g, Entity& e, BannerVars& v) {
        if (v.note != 1) return;
        if (v.life <= 0) {
            v.note = 0;
            v.message.assign(1, '.');  // not = ".", on which gcc 12 warns of a false overlap
            return;
        }
        // Counted per draw and before use, so the opacity starts at 239/240 and falls to 0 in the
        // last frame; the draw after that ends the display.
        --v.life;
        Canvas& draw = g.draw();
        draw.setFont(fonts::calibri);
        draw.setAlpha(static_cast<double>(v.life) / v.totallife);
        draw.setColour(kBlack);
        // The box is 30 wider than the text, which starts 15 in, leaving 15 on either side.
        draw.rect(e.x(), e.y(), e.x() + draw.textWidth(v.message) + 30, e.y() + 64, true);
        draw.setColour(kWhite);
        draw.text(e.x() + 15, e.y() + 20, v.message);
        draw.resetColour();
    };
    return k;
}

}  // namespace quillo
