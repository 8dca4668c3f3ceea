// The names the game's code declares: all of them exist, and a misspelt one stops start-up.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/kinds.hpp"
#include "elements/names.hpp"
#include "engine/error.hpp"
#include "tests/support.hpp"

namespace quillo::test {
namespace {

// The names are checked against the real game data but with the headless renderer and sound, so no
// window is needed. The result of exists() is used only while the struct it came from is alive.
struct GameAssets {
    KindRegistry kinds = gameKinds(sprites());
    HeadlessRenderer renderer{fonts()};
    HeadlessAudio audio{QUILLO_SOUNDS_DIR};
    NameExists exists() const { return gameNames(kinds, sprites(), renderer, audio); }
};

TEST(DeclaredNames, EveryNameTheGameDeclaresExists) {
    const GameAssets assets;
    EXPECT_NO_THROW(checkNames(declaredNames(), assets.exists()));
    // A sort with no declared names at all would pass checkNames with nothing checked, so each
    // sort must have at least one entry.
    for (NameSort sort : {NameSort::Kind, NameSort::Sprite, NameSort::Sound, NameSort::Font})
        EXPECT_TRUE(std::any_of(declaredNames().begin(), declaredNames().end(),
                                [sort](const DeclaredName& n) { return n.sort == sort; }));
    const auto lava = std::find_if(declaredNames().begin(), declaredNames().end(),
                                   [](const DeclaredName& n) { return n.text == kinds::lava.str(); });
    // The assertion leaves the test when nothing was found, so the next line never reads through
    // the end iterator.
    ASSERT_NE(lava, declaredNames().end());
    // Only the start of the place is compared, up to the colon, so that moving the declaration
    // within its header does not break the test.
    EXPECT_TRUE(lava->where.starts_with("elements/names.hpp:")) << lava->where;
}

// The font texts fall back on is checked with the rest, so a misspelt default cannot draw in no font.
TEST(DeclaredNames, TheCanvasDefaultFontIsDeclared) {
    GameAssets assets;
    const Canvas canvas(assets.renderer, sprites());
    EXPECT_TRUE(std::any_of(declaredNames().begin(), declaredNames().end(), [&](const DeclaredName& n) {
        return n.sort == NameSort::Font && n.text == canvas.font();
    })) << canvas.font();
}

TEST(DeclaredNames, AMisspeltNameStopsStartUpNamingItAndWhereItIsDeclared) {
    const GameAssets assets;
    struct Case {
        NameSort sort;
        const char* text;
        const char* message;
    };
    for (const Case& c : {Case{NameSort::Kind, "legz", "the kind 'legz' (declared at here.hpp:3) does not exist"},
                          Case{NameSort::Sprite, "head_smoth_s", "the sprite 'head_smoth_s' (declared at here.hpp:3) does not exist"},
                          Case{NameSort::Sound, "deth_sfx", "the sound 'deth_sfx' (declared at here.hpp:3) does not exist"},
                          Case{NameSort::Font, "calibr", "the font 'calibr' (declared at here.hpp:3) does not exist"}}) {
        // Each case adds its bad name to a new copy of the full list. The exact message then shows
        // that the good names before it passed, and no bad name carries over into the next case.
        std::vector<DeclaredName> names = declaredNames();
        names.push_back({c.sort, c.text, "here.hpp:3"});
        try {
            checkNames(names, assets.exists());
            // Reached only if checkNames accepted the bad name. ADD_FAILURE, unlike FAIL, lets the
            // remaining cases run.
            ADD_FAILURE() << c.text << " passed";
        } catch (const GameError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    // A sound of the right name is not a kind.
    EXPECT_THROW(checkNames({{NameSort::Kind, "death_sfx", "here.hpp:3"}}, assets.exists()), GameError);
}

}  // namespace
}  // namespace quillo::test
