// The platform parts that need no display: fonts, the headless sound model, the save folder
// and how the window maps room units onto pixels.
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/error.hpp"
#include "platform/headless/headless_audio.hpp"
#include "platform/headless/headless_renderer.hpp"
#include "platform/save_area.hpp"
#include "platform/sdl/fonts.hpp"
#include "platform/sdl/sdl_window.hpp"

namespace quillo {
namespace {

namespace fs = std::filesystem;

// A folder of its own for each test, removed afterwards.
class TempDir {
public:
    // Needs a running test, since current_test_info() is null outside one. The process id and the
    // test's full name keep tests that run side by side out of each other's folders.
    TempDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        // Parameterised tests have slashes in their names. Left in, they would make nested
        // folders, and the destructor would remove only the innermost.
        for (char& c : name)
            if (c == '/') c = '_';
        path_ = fs::temp_directory_path() / ("quillo_platform_" + std::to_string(getpid()) + "_" + name);
        // Clears what an earlier run with the same process id may have left, so the test starts
        // with an empty folder.
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Binary mode keeps the bytes as given. The temporary stream closes at the end of the statement,
// so the file is complete when this returns; its folder must already exist.
void write(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// Loaded on the first call and shared by all later ones. If loading throws, the static stays unset
// and the next call tries again.
std::shared_ptr<FontSet> gameFonts() {
    static const std::shared_ptr<FontSet> set = FontSet::load(std::string(QUILLO_ROOMS_DIR) + "/fonts.json");
    return set;
}

std::string lower(std::string s) {
    // tolower is undefined for negative values, which a plain char may hold, hence the cast.
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// ---- fonts

TEST(FontSet, EachGameFontResolvesToTheRequestedFamilyAndStyle) {
    struct Case {
        const char* font;
        const char* fileStem;  // as the Debian packages name the files
        int size;
    };
    const Case cases[] = {
        {"calibri", "carlito-regular", 12},
        {"gothic_large", "texgyreadventor-bold", 64},
        {"creditsss", "texgyreadventor-regular", 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.font);
        const FontSpec& found = gameFonts()->spec(c.font);
        EXPECT_TRUE(fs::is_regular_file(found.file)) << found.file;
        EXPECT_EQ(lower(fs::path(found.file).stem().string()), c.fileStem);
        EXPECT_EQ(found.size, c.size);
    }
}

TEST(FontSet, WidthsAreMeasuredWithTheRealFont) {
    FontSet& fonts = *gameFonts();
    EXPECT_EQ(fonts.textWidth("", "calibri"), 0);
    const double one = fonts.textWidth("W", "calibri");
    const double three = fonts.textWidth("WWW", "calibri");
    EXPECT_GT(one, 0);
    // Less than the full three times, to leave room for rounding and for how neighbouring letters
    // are spaced.
    EXPECT_GT(three, 2.5 * one);
    EXPECT_GT(fonts.textWidth("Wii", "calibri"), fonts.textWidth("iii", "calibri"));  // not monospaced
    // The sizes are 64 and 12, a ratio of about 5.3; asking for 4 leaves room for the two
    // families' different letter widths.
    EXPECT_GT(fonts.textWidth("Level 1", "gothic_large"), 4 * fonts.textWidth("Level 1", "calibri"));

    // The headless screen measures exactly as the window does.
    HeadlessRenderer headless(gameFonts());
    EXPECT_EQ(headless.textWidth("Level 1", "creditsss"), fonts.textWidth("Level 1", "creditsss"));

    // Opened at twice the size, the same text is about twice as wide on screen.
    int w = 0, h = 0;
    // Size 24 at scale 2 is opened as 48. Letter widths are fitted to whole pixels at each size,
    // so the result is compared within 4 pixels and not exactly.
    ASSERT_EQ(TTF_SizeUTF8(fonts.open("creditsss", 2.0), "Level 1", &w, &h), 0);
    EXPECT_NEAR(w, 2 * fonts.textWidth("Level 1", "creditsss"), 4);
}

TEST(FontSet, UnknownFontNamesAreErrors) {
    FontSet& fonts = *gameFonts();
    EXPECT_THROW(fonts.spec("comic"), GameError);
    EXPECT_THROW(fonts.textWidth("hi", "comic"), GameError);
    EXPECT_THROW(fonts.open("comic", 1), GameError);
}

TEST(FontSet, AFamilyThatIsNotInstalledIsNamedInTheError) {
    TempDir dir;
    // The first font is a good one, so the error has to pick out the second, by its name in the
    // game as well as its family.
    write(dir.path() / "fonts.json", R"({"calibri": {"family": "Carlito", "style": "Regular", "size": 12},
                                         "fancy": {"family": "Quillo Nowhere Sans", "style": "Regular", "size": 12}})");
    try {
        FontSet::load((dir.path() / "fonts.json").string());
        FAIL() << "a fallback font was taken for a missing family";
    } catch (const GameError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("fancy"), std::string::npos) << message;
        EXPECT_NE(message.find("Quillo Nowhere Sans"), std::string::npos) << message;
    }
}

// ---- headless sound

void put16(std::string& s, unsigned v) { s += char(v & 0xff), s += char(v >> 8 & 0xff); }
void put32(std::string& s, std::uint32_t v) { put16(s, v & 0xffff), put16(s, v >> 16); }

// A silent PCM WAV file; `between` is put as it is between the fmt and data chunks.
std::string wav(unsigned rate, unsigned channels, unsigned bits, std::uint32_t frames, const std::string& between = "",
                bool extendedFmt = false) {
    // Bytes for one frame over all channels: 2 channels of 16 bits make 4. The data gets no pad
    // byte, so frames times this should be even.
    const unsigned blockAlign = channels * bits / 8;
    std::string fmt = "fmt ";
    // The longer form has two more bytes, the size of an extension, written below as 0. A reader
    // must go by this length to find the next chunk.
    put32(fmt, extendedFmt ? 18 : 16);
    put16(fmt, 1);
    put16(fmt, channels);
    put32(fmt, rate);
    put32(fmt, rate * blockAlign);
    put16(fmt, blockAlign);
    put16(fmt, bits);
    if (extendedFmt) put16(fmt, 0);
    std::string data = "data";
    put32(data, frames * blockAlign);
    data.append(frames * blockAlign, '\0');
    const std::string body = "WAVE" + fmt + between + data;
    std::string file = "RIFF";
    // The RIFF size counts everything after itself. For 2000 frames of 8-bit mono that is 4 for
    // WAVE, 24 for fmt and 2008 for data, 2036 in all.
    put32(file, std::uint32_t(body.size()));
    return file + body;
}

// Chunks start at even offsets, but the pad byte is not counted in the size. A reader that skips 5
// bytes instead of 6 looks for the data chunk one byte too early.
std::string oddListChunk() {
    std::string list = "LIST";
    put32(list, 5);
    return list + "INFOa" + '\0';  // five bytes and the pad byte
}

TEST(HeadlessAudio, ASoundPlaysForTheDurationInItsHeader) {
    struct Case {
        const char* name;
        std::string bytes;
        double ms;
    };
    // The duration is frames divided by rate: 11025 frames at 22050 a second last 500 ms, whatever
    // the channels, sample size or extra chunks.
    const Case cases[] = {
        {"mono8", wav(8000, 1, 8, 2000), 250},
        {"stereo16", wav(44100, 2, 16, 44100), 1000},
        {"odd_chunk_before_data", wav(22050, 1, 16, 11025, oddListChunk()), 500},
        {"long_fmt", wav(16000, 1, 16, 800, "", true), 50},
    };
    TempDir dir;
    // The files must be there before the HeadlessAudio is made, because its constructor reads the
    // folder.
    for (const Case& c : cases) write(dir.path() / (std::string(c.name) + ".wav"), c.bytes);
    write(dir.path() / "notes.txt", "not a sound");
    HeadlessAudio audio(dir.path().string());
    EXPECT_FALSE(audio.has("notes"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(audio.has(c.name));
        EXPECT_DOUBLE_EQ(wavDurationMs((dir.path() / (std::string(c.name) + ".wav")).string()), c.ms);
        audio.play(c.name, false);
        EXPECT_TRUE(audio.isPlaying(c.name));
        // Stops 1 ms short of the end and then steps onto it: a sound is over once exactly its
        // duration has passed.
        audio.advance(c.ms - 1);
        EXPECT_TRUE(audio.isPlaying(c.name));
        audio.advance(1);
        EXPECT_FALSE(audio.isPlaying(c.name));
    }
}

class HeadlessAudioModel : public ::testing::Test {
protected:
    // Writes the files and hands back the folder, so that both happen while audio_ is being
    // initialised. It is static because the fixture is not fully built at that point.
    static std::string withSounds(const TempDir& dir) {
        write(dir.path() / "fall_sfx.wav", wav(8000, 1, 8, 4000));  // 500 ms
        write(dir.path() / "menumusic.wav", wav(8000, 1, 8, 800));  // 100 ms
        return dir.path().string();
    }
    // Must stay declared before audio_: members are initialised in this order, and audio_ needs
    // the folder.
    TempDir dir_;
    HeadlessAudio audio_{withSounds(dir_)};
};

TEST_F(HeadlessAudioModel, EachInstanceEndsOnItsOwn) {
    audio_.play("fall_sfx", false);
    audio_.advance(300);
    audio_.play("fall_sfx", false);
    audio_.advance(300);  // the first has ended, the second has 200 ms to go
    EXPECT_TRUE(audio_.isPlaying("fall_sfx"));
    audio_.advance(200);
    EXPECT_FALSE(audio_.isPlaying("fall_sfx"));

    audio_.play("fall_sfx", false);
    audio_.play("fall_sfx", false);
    audio_.stop("fall_sfx");  // stops every instance
    EXPECT_FALSE(audio_.isPlaying("fall_sfx"));
}

TEST_F(HeadlessAudioModel, ALoopPlaysUntilStoppedAndAFadedOneStillPlays) {
    audio_.play("menumusic", true);
    // A hundred times the track's length, so only looping can keep it playing.
    audio_.advance(10000);
    EXPECT_TRUE(audio_.isPlaying("menumusic"));

    audio_.fade("menumusic", 0, 1000);
    audio_.advance(500);
    // Halfway through a 1000 ms fade from 1 to 0, the volume is 0.5.
    EXPECT_DOUBLE_EQ(audio_.playingVolume("menumusic"), 0.5);
    // Runs well past the end of the fade: the volume stays at 0 and the loop goes on unheard.
    audio_.advance(5000);
    EXPECT_TRUE(audio_.isPlaying("menumusic"));
    EXPECT_DOUBLE_EQ(audio_.playingVolume("menumusic"), 0);

    audio_.stop("menumusic");
    EXPECT_FALSE(audio_.isPlaying("menumusic"));
    // -1 means that no instance is playing, which sets it apart from one faded to 0.
    EXPECT_EQ(audio_.playingVolume("menumusic"), -1);
}

TEST_F(HeadlessAudioModel, LaterPlaysStartAtTheSoundsOwnVolume) {
    audio_.setVolume("menumusic", 0.8);
    audio_.play("menumusic", true);
    // A fade of 0 ms takes effect without any advance. It changes the playing instance and not the
    // sound's own volume, so the next play starts at 0.8 again.
    audio_.fade("menumusic", 0.2, 0);
    EXPECT_DOUBLE_EQ(audio_.playingVolume("menumusic"), 0.2);
    audio_.play("menumusic", true);
    EXPECT_DOUBLE_EQ(audio_.playingVolume("menumusic"), 0.8);
    audio_.setVolume("menumusic", 0.4);  // the playing instances follow
    // With the old instances gone, the 0.4 below can only come from the volume kept for the sound.
    audio_.stop("menumusic");
    audio_.play("menumusic", false);
    EXPECT_DOUBLE_EQ(audio_.playingVolume("menumusic"), 0.4);
}

TEST_F(HeadlessAudioModel, UnknownSoundsAndMissingFoldersAreSilent) {
    audio_.play("nothing", true);
    EXPECT_FALSE(audio_.has("nothing"));
    EXPECT_FALSE(audio_.isPlaying("nothing"));

    // A folder that does not exist gives a model without sounds and does not throw, unlike a
    // broken file in a folder that does.
    HeadlessAudio none((dir_.path() / "no_such_folder").string());
    EXPECT_FALSE(none.has("fall_sfx"));
    none.play("fall_sfx", false);
    EXPECT_FALSE(none.isPlaying("fall_sfx"));
}

TEST(HeadlessAudio, AFileThatIsNotAWavIsAnErrorNamingIt) {
    TempDir dir;
    // The length is given because the text holds zero bytes, at which a plain literal would end.
    // The size of 4 covers just the word WAVE, so the header is well formed but no chunk follows.
    write(dir.path() / "broken.wav", std::string("RIFF\x04\0\0\0WAVE", 12));
    try {
        HeadlessAudio audio(dir.path().string());
        FAIL() << "a WAV without chunks was taken";
    } catch (const GameError& e) {
        EXPECT_NE(std::string(e.what()).find("broken.wav"), std::string::npos) << e.what();
    }
}

// ---- save folder

TEST(SaveArea, AGivenFolderIsCreatedAndEndsInASlash) {
    TempDir dir;
    // Nested folders that do not exist yet, one without and one with a closing slash; the second
    // must not come back with two.
    for (const std::string given : {"a/b/c", "d/e/"}) {
        const std::string folder = (dir.path() / given).string();
        const std::string path = saveAreaPath(folder);
        EXPECT_TRUE(fs::is_directory(folder)) << folder;
        EXPECT_EQ(path.back(), '/');
        EXPECT_EQ(path.find("//"), std::string::npos) << path;
    }
}

// ---- the window's mapping of room units onto pixels

TEST(ScreenMapping, TheViewIsLetterboxedAndPointsMapBothWays) {
    struct Case {
        const char* what;
        ViewRect view;
        int pixelW, pixelH;
        double left, top, kx, ky;
    };
    // The picture takes the smaller of the two scales and the bars share what is left. At 1000 by
    // 600 the scale is 1, so each side bar is (1000 - 800) / 2 = 100; at 801 wide the half pixel
    // becomes 0.
    const Case cases[] = {
        {"same size", {0, 0, 800, 600, 800, 600}, 800, 600, 0, 0, 1, 1},
        {"wide window: bars left and right", {0, 0, 800, 600, 800, 600}, 1000, 600, 100, 0, 1, 1},
        {"tall window: bars top and bottom", {0, 0, 800, 600, 800, 600}, 800, 800, 0, 100, 1, 1},
        {"HiDPI drawable", {0, 0, 800, 600, 800, 600}, 1600, 1200, 0, 0, 2, 2},
        {"a smaller view shown larger", {100, 50, 400, 300, 800, 600}, 800, 600, 0, 0, 2, 2},
        {"half-pixel bar rounds down", {0, 0, 800, 600, 800, 600}, 801, 600, 0, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ScreenMapping m = ScreenMapping::fit(c.view, c.pixelW, c.pixelH);
        EXPECT_DOUBLE_EQ(m.left, c.left);
        EXPECT_DOUBLE_EQ(m.top, c.top);
        EXPECT_DOUBLE_EQ(m.kx, c.kx);
        EXPECT_DOUBLE_EQ(m.ky, c.ky);
        // The view's corner lands on the logical area's corner, and a pixel maps back to where it came from.
        EXPECT_DOUBLE_EQ(m.screenX(c.view.x), c.left);
        EXPECT_DOUBLE_EQ(m.screenY(c.view.y), c.top);
        // In the zoomed case room x 223.5 is 123.5 into the view, so it lands on pixel 247, and
        // 247 / 2 + 100 gives 223.5 back.
        EXPECT_DOUBLE_EQ(m.roomX(m.screenX(c.view.x + 123.5)), c.view.x + 123.5);
        EXPECT_DOUBLE_EQ(m.roomY(m.screenY(c.view.y + 77.25)), c.view.y + 77.25);
    }
}

}  // namespace
}  // namespace quillo
