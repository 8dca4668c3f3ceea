// Every level's proof: a script that wins it, at platinum, the same way every time.
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

#include "app/script.hpp"
#include "scoring/medals.hpp"
#include "scoring/names.hpp"
#include "state/catalogue.hpp"
#include "tests/support.hpp"

namespace quillo::test {
namespace {

struct ProofRun {
    bool won = false;
    int jumps = 0;
    int platinum = 0;  // the level's platinum limit
    std::vector<std::uint64_t> hashes;  // the state after every frame
};

// Plays a proof in a level entered as the level select enters it.
ProofRun playProof(const std::string& room, const std::string& proof) {
    auto t = TestGame::withGameRooms(room);
    ProofRun r;
    const std::string path = std::string(QUILLO_PROOFS) + "/" + proof;
    std::ostringstream out;
    playScript(parseScript(path), path, t->game(),
               [&](const FrameInput& in) {
                   t->game().frame(in);
                   r.hashes.push_back(t->game().stateHash());
                   return true;
               },
               out);
    r.won = t->world().exists(kinds::youwin);
    r.jumps = t->store().jumps;
    r.platinum = thresholds(t->store().chapter, t->store().lvl)->platinum;
    return r;
}

// What the proof test says of a run: empty when it is won at platinum.
std::string verdict(const std::string& room, const std::string& proof, const ProofRun& r) {
    if (!r.won) return room + " is not won by " + proof;
    if (r.jumps > r.platinum)
        return room + ": " + proof + " takes " + std::to_string(r.jumps) + " counted jumps, platinum needs at most " +
               std::to_string(r.platinum);
    return "";
}

TEST(Proofs, EveryLevelIsWonAtPlatinumByItsProof) {
    for (const std::string& room : levelRooms()) {
        const std::string proof = proofFor(room);
        const ProofRun r = playProof(room, proof);
        std::cout << room << ": platinum at " << r.platinum << ", " << proof << " wins with " << r.jumps << '\n';
        const std::string fault = verdict(room, proof, r);
        EXPECT_EQ(fault, "");
    }
}

TEST(Proofs, ARunAboveThePlatinumLimitFails) {
    // An extra hop on the spot before the winning jump: two counted jumps in a level whose limit is one.
    const ProofRun gold = playProof("lvl1", "../fixtures/lvl1_gold.txt");
    EXPECT_TRUE(gold.won);
    EXPECT_EQ(gold.jumps, 2);
    EXPECT_NE(verdict("lvl1", "lvl1_gold.txt", gold), "");
    EXPECT_EQ(verdict("lvl1", "lvl1.txt", playProof("lvl1", "lvl1.txt")), "");
}

TEST(Proofs, EveryProofReplaysToTheSameStateEveryFrame) {
    for (const std::string& room : levelRooms()) {
        const std::string proof = proofFor(room);
        const ProofRun a = playProof(room, proof), b = playProof(room, proof);
        ASSERT_EQ(a.hashes.size(), b.hashes.size()) << room;
        for (size_t f = 0; f < a.hashes.size(); ++f)
            if (a.hashes[f] != b.hashes[f]) {
                ADD_FAILURE() << room << " plays differently from frame " << f + 1;
                break;
            }
    }
}

}  // namespace
}  // namespace quillo::test
