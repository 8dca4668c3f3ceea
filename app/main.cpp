// The game binary: reads the command line and the assets, then plays in a window, or headless
// for tests and automation.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <thread>

#include "app/kinds.hpp"
#include "app/options.hpp"
#include "app/script.hpp"
#include "engine/error.hpp"
#include "engine/tiled.hpp"
#include "platform/headless/headless_audio.hpp"
#include "platform/headless/headless_renderer.hpp"
#include "platform/save_area.hpp"
#include "platform/sdl/fonts.hpp"
#include "platform/sdl/sdl_audio.hpp"
#include "platform/sdl/sdl_window.hpp"
#include "state/game.hpp"
#include "state/rooms.hpp"
#include "state/save_file.hpp"
#include "state/settings.hpp"

namespace quillo {
namespace {

OsKind detectOs() {
    const std::string platform = SDL_GetPlatform();
    if (platform == "Windows") return OsKind::Windows;
    if (platform == "Android") return OsKind::Android;
    if (platform == "iOS") return OsKind::Ios;
    return OsKind::Other;
}

std::string recordHeader(const CommandLine& cl) {
    std::string h = "# Quillo input, recorded; replay with: quillo --script FILE --seed " + std::to_string(cl.seed);
    if (!cl.room.empty()) h += " --room " + cl.room;
    if (!cl.os.empty()) h += " --os " + cl.os;
    return h;
}

// Where the rooms and the sounds are: beside the binary as installed (bin/ and share/quillo/),
// or else in the source and build folders it was built from.
struct AssetDirs {
    std::string rooms, sounds;
};

AssetDirs assetDirs() {
    namespace fs = std::filesystem;
    if (char* base = SDL_GetBasePath()) {
        const fs::path installed = fs::path(base) / ".." / "share" / "quillo";
        SDL_free(base);
        std::error_code ec;
        if (fs::is_regular_file(installed / "rooms" / "rooms.json", ec))
            return {(installed / "rooms").lexically_normal().string(), (installed / "sounds").lexically_normal().string()};
    }
    return {QUILLO_ROOMS_DIR, QUILLO_SOUNDS_DIR};
}

// Runs frames on the steady clock at the game's speed (frames per second), which the game may
// change while it runs. A present that waits for the display's refresh never slows the game: a
// frame is left unshown when the next one is due already, though never two in a row.
class Pacer {
public:
    // After a frame ran: whether to show it.
    bool show(double framesPerSecond) {
        using namespace std::chrono;
        next_ += duration_cast<steady_clock::duration>(duration<double>(1.0 / framesPerSecond));
        const auto now = steady_clock::now();
        if (next_ < now - milliseconds(100)) next_ = now;  // after a stall, do not race to catch up
        shownLast_ = !(next_ <= now && shownLast_);
        return shownLast_;
    }
    void wait() const { std::this_thread::sleep_until(next_); }

private:
    std::chrono::steady_clock::time_point next_ = std::chrono::steady_clock::now();
    bool shownLast_ = false;
};

// The game's options from the command line and the saved settings; a map file given as the room
// joins the rooms.
GameOptions gameOptions(const CommandLine& cl, RoomSet& roomSet, const KindRegistry& kinds, const SpriteSet& sprites,
                        const std::string& rooms) {
    GameOptions options;
    options.seed = cl.seed;
    options.saveDir = saveAreaPath(cl.saveDir);
    loadSettings(options.settings, options.saveDir);
    // The touch layout chosen in the settings holds from this start on; --os still decides first.
    if (!cl.os.empty())
        options.os = *osFromName(cl.os);
    else
        options.os = options.settings.touchLayout ? OsKind::Ios : detectOs();
    if (!cl.room.empty()) {
        // A map file is played as it is, without being part of the game's rooms.
        std::error_code ec;
        if (std::filesystem::is_regular_file(cl.room, ec))
            options.startRoom = roomSet.at(roomSet.add(loadTiledMap(cl.room, kinds, sprites, rooms))).name;
        else if (roomSet.find(cl.room) >= 0)
            options.startRoom = cl.room;
        else
            throw GameError("there is no room or map file named '" + shown(cl.room) + "'");
    }
    return options;
}

// The screen and the sound: a window and the sound device, or the headless twins.
struct Backends {
    Backends(const CommandLine& cl, const std::shared_ptr<FontSet>& fonts, const Settings& settings,
             const std::string& sounds) {
        if (cl.headless) {
            headless = std::make_unique<HeadlessRenderer>(fonts);
            audio = std::make_unique<HeadlessAudio>(sounds);
        } else {
            window = std::make_unique<SdlWindow>("Quillo", fonts, 800, 600, settings.window, settings.fullscreen,
                                                 [&] { audio = openSdlAudio(sounds); });
        }
    }
    Renderer& renderer() { return window ? window->renderer() : *headless; }
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<Renderer> headless;
    std::unique_ptr<Audio> audio;
};

// The last frame saved if asked for (the window keeps it after it was shown), and the window
// remembered as the player leaves it.
void leaveWindow(SdlWindow& window, Game& game, const std::string& screenshot) {
    if (!screenshot.empty() && !window.saveScreenshot(screenshot))
        throw GameError("the screenshot " + screenshot + " could not be saved");
    game.settings.window = window.place();
    saveSettings(game.settings, game.options.saveDir);
}

int run(const CommandLine& cl) {
    const AssetDirs assets = assetDirs();
    const std::string& rooms = assets.rooms;
    const SpriteSet sprites = SpriteSet::load(rooms + "/art");
    const KindRegistry kinds = gameKinds(sprites);
    RoomSet roomSet = loadGameRooms(rooms, kinds, sprites);

    if (cl.headless && !cl.screenshot.empty())
        throw GameError("--screenshot needs a window: leave out --headless (SDL_VIDEODRIVER=offscreen draws without a display)");

    const GameOptions options = gameOptions(cl, roomSet, kinds, sprites, rooms);
    Backends backends(cl, FontSet::load(rooms + "/fonts.json"), options.settings, assets.sounds);
    SdlWindow* const window = backends.window.get();

    Game game(kinds, sprites, std::move(roomSet), backends.renderer(), *backends.audio, options);
    // The list of draws is kept only for a script that dumps it; a screenshot reads the window.
    const std::vector<ScriptLine> script = cl.script.empty() ? std::vector<ScriptLine>{} : parseScript(cl.script);
    game.draw().setRecording(std::any_of(script.begin(), script.end(),
                                         [](const ScriptLine& l) { return l.op == ScriptLine::Op::DumpDraw; }));
    game.start();

    std::unique_ptr<Recorder> recorder;
    if (!cl.record.empty()) recorder = std::make_unique<Recorder>(cl.record, recordHeader(cl));

    Pacer pacer;
    long long framesRun = 0;
    bool closed = false;
    // One frame with the given input; a window also takes the player's own input, shows the frame and keeps time.
    // While a script plays, the window only shows it: the player's own input is not mixed in.
    const bool replaying = !cl.script.empty();
    auto frame = [&](const FrameInput& scripted) {
        FrameInput input = scripted;
        if (window) {
            FrameInput player;
            if (!window->poll(player)) {
                closed = true;
                return false;
            }
            if (!replaying) input = std::move(player);
            game.settings.fullscreen = window->fullscreen();  // F11 changes it too
        }
        if (recorder) recorder->frame(input);
        game.frame(input);
        ++framesRun;
        if (window) {
            window->setFullscreen(game.settings.fullscreen);  // as the settings card may have set it
            if (pacer.show(game.world.speed())) window->present();
            pacer.wait();
        }
        return true;
    };

    const FrameInput none;
    // A screenshot with nothing else to run is of the first frame.
    const std::optional<long long> frames = cl.frames ? cl.frames : cl.screenshot.empty() ? std::nullopt : std::optional(1LL);
    if (!cl.script.empty()) {
        playScript(script, cl.script, game, frame, std::cout);
    } else if (frames) {
        while (framesRun < *frames && !game.world.ended() && frame(none)) {
        }
    } else {
        while (!game.world.ended() && frame(none)) {
        }
    }
    if (window) leaveWindow(*window, game, closed ? std::string() : cl.screenshot);
    if (game.world.ended() && !cl.script.empty()) std::cout << "{\"ended\":true}\n";
    return 0;
}

}  // namespace
}  // namespace quillo

int main(int argc, char** argv) {
    quillo::CommandLine cl;
    if (const auto code = quillo::parseCommandLine(argc, argv, cl)) return *code;
    try {
        return quillo::run(cl);
    } catch (const quillo::GameError& e) {
        std::cerr << "quillo: " << e.what() << '\n';
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "quillo: " << e.what() << '\n';
        return 1;
    }
}
