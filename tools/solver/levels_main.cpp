// quillo_levels: the level report. Solves every level of the catalogue and writes a table of
// them (docs/levels.md); with --sheet, also a contact sheet of every level as it starts, made
// with the game's own screenshots.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <spawn.h>
#include <sys/wait.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <atomic>
#include <set>
#include <thread>
#include <sstream>

#include "app/kinds.hpp"
#include "engine/error.hpp"
#include "engine/tiled.hpp"
#include "menus/chapter_list.hpp"
#include "platform/sdl/fonts.hpp"
#include "player/names.hpp"
#include "scoring/medals.hpp"
#include "scoring/names.hpp"
#include "state/catalogue.hpp"
#include "state/game.hpp"
#include "state/names.hpp"
#include "state/rooms.hpp"
#include "tools/solver/solver.hpp"

extern char** environ;

namespace quillo {
namespace {

namespace fs = std::filesystem;

const std::set<std::string> kHints = {kinds::click_to_jump.str(), kinds::then_here_to_jump.str(), kinds::change_mode.str(),
                                      kinds::aimgone.str()};
// Every level holds these; the table lists what makes each level its own.
const std::set<std::string> kEveryLevel = {kinds::control.str(), kinds::legs.str(), kinds::goal.str(),
                                           kinds::goal_last.str()};

std::string joined(const std::set<std::string>& names) {
    std::string s;
    for (const std::string& n : names) s += (s.empty() ? "" : ", ") + n;
    return s.empty() ? "-" : s;
}

std::string seconds(double s) {
    std::ostringstream out;
    out.precision(s < 10 ? 2 : 3);
    out << s << " s";
    return out.str();
}

struct Row {
    int chapter = 0, level = 0;
    std::string room, line;
    std::string argument;  // the designer's case for P, where the search could not rule out fewer
};

// The designer's case why no route wins with fewer than P: the proof's "# Best:" line.
std::string bestArgument(const std::string& proof) {
    std::ifstream in(proof);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("# Best:", 0) == 0) return line.substr(line.find_first_not_of(' ', 7));
    return {};
}

// One row of the table: the level's proof replayed and the level searched.
void fillRow(Row& row, const RoomSet& rooms, const std::string& proofs, const SolveOptions& base) {
    const int c = row.chapter, l = row.level;
    const RoomDef& def = rooms.at(rooms.find(row.room));
    std::set<std::string> used, hints;
    for (const RoomObject& o : def.objects) {
        if (kHints.count(o.kind)) hints.insert(o.kind);
        else if (!kEveryLevel.count(o.kind)) used.insert(o.kind);
    }
    SolveOptions o = base;
    o.room = row.room;
    const bool own = fs::exists(proofs + "/" + row.room + ".txt");
    const Replay proof = replayFile(o, proofs + "/" + (own ? row.room : std::string("draft")) + ".txt");
    const int platinum = thresholds(c, l)->platinum;
    o.maxJumps = std::max(platinum, proof.won ? proof.jumps : 0) + 1;
    const SolveResult r = solve(o);
    std::string best;
    switch (r.outcome) {
        case SolveResult::Outcome::Won:
            best = std::to_string(r.jumps) + (r.jumps < platinum ? " **below P**" : "") +
                   (r.ruledOut >= r.jumps - 1 ? "" : " (fewer not ruled out)");
            break;
        case SolveResult::Outcome::NoWin: best = "none within " + std::to_string(r.ruledOut); break;
        case SolveResult::Outcome::OutOfBudget:
            best = r.ruledOut >= 0 ? "none found; none with " + std::to_string(r.ruledOut) + " or fewer"
                                   : "none found; nothing ruled out";
            break;
    }
    if (r.trimmed) best += ", states dropped";
    const int stock = rocketStock(def);
    std::ostringstream md;
    md << "| " << c << " | " << l << " | `" << row.room << "` | " << chapterTitle(c) << " | " << platinum << " | "
       << (proof.won ? std::to_string(proof.jumps) : "not won") << (own ? "" : " (draft)") << " | " << best << " | "
       << seconds(r.seconds) << " | " << joined(used) << " | " << joined(hints) << " | "
       << (stock >= 0 ? std::to_string(stock) : "-") << " |\n";
    row.line = md.str();
    if (own && r.outcome != SolveResult::Outcome::NoWin && r.ruledOut < platinum - 1) {
        const std::string why = bestArgument(proofs + "/" + row.room + ".txt");
        const std::string searched =
            r.ruledOut >= 0 ? "none with " + std::to_string(r.ruledOut) + " or fewer" : "nothing ruled out";
        row.argument = "- `" + row.room + "` (P " + std::to_string(platinum) + ", search: " + searched +
                       "): " + (why.empty() ? "**no argument given**" : why) + "\n";
    }
    std::cerr << describe(o, r) << '\n';
}

// Every level searched on its own thread, `jobs` at a time, within a budget of frames each.
void writeReport(const std::string& path, const std::string& proofs, const SolveOptions& base, int jobs) {
    const std::string dir = QUILLO_ROOMS_DIR;
    const SpriteSet sprites = SpriteSet::load(dir + "/art");
    const KindRegistry kinds = gameKinds(sprites);
    const RoomSet rooms = loadGameRooms(dir, kinds, sprites);

    std::vector<Row> rows;
    for (int c = 1; c <= kChapters; ++c)
        for (int l = 1; l <= kLevels; ++l)
            if (const std::string room = levelRoom(c, l); !room.empty()) rows.push_back({c, l, room, {}, {}});
    std::atomic<size_t> next{0};
    std::vector<std::string> faults(rows.size());
    const auto work = [&] {
        for (size_t i; (i = next++) < rows.size();) try {
                fillRow(rows[i], rooms, proofs, base);
            } catch (const std::exception& e) {
                faults[i] = rows[i].room + ": " + e.what();
            }
    };
    std::vector<std::thread> pool;
    for (int j = 0; j < jobs; ++j) pool.emplace_back(work);
    for (std::thread& t : pool) t.join();
    for (const std::string& f : faults)
        if (!f.empty()) throw GameError(f);

    std::ostringstream md;
    md << "# Levels\n\nMade by `quillo_levels`; do not edit by hand. P is the platinum limit; the proof is "
          "`tests/proofs/ROOM.txt` (drafts share `draft.txt`); the solver searched each level on one thread for "
       << base.frameBudget << " frames at most; **below P** marks a level the solver won with fewer counted jumps "
          "than its platinum limit.\n\n"
       << "| chapter | level | room | title | P | proof | solver's best | search | kinds | hint | rockets |\n"
       << "|---|---|---|---|---|---|---|---|---|---|---|\n";
    for (const Row& r : rows) md << r.line;
    md << "\n## Why no fewer than P\n\nWhere the search ran out of budget before it could rule out a win with P - 1 "
          "counted jumps, the designer's case, from the `# Best:` line of the level's proof:\n\n";
    for (const Row& r : rows) md << r.argument;
    std::ofstream out(path);
    out << md.str();
    if (!out) throw GameError(path + ": cannot be written");
}

// Every level's proof played, one line each: room, frames, and the run's trace of state hashes.
// Two builds that print the same lines play every proof the same way at every frame.
void writeTraces(const std::string& proofs) {
    SolveOptions o;
    for (const std::string& room : levelRooms()) {
        o.room = room;
        const std::string own = proofs + "/" + room + ".txt";
        const Replay r = replayFile(o, fs::exists(own) ? own : proofs + "/draft.txt");
        std::cout << room << ' ' << r.frames << ' ' << std::hex << r.trace << std::dec << '\n';
    }
}

// The game's own screenshot of a room as it starts.
void screenshot(const std::string& game, const std::string& room, const std::string& png) {
    // Frame 45: the room has faded in and a hint's dark layer has gone, so the level reads as a player sees it.
    std::vector<std::string> args = {game, "--room", room, "--frames", "45", "--screenshot", png};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid;
    if (posix_spawn(&pid, game.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        throw GameError("cannot start " + game);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw GameError("no screenshot of " + room);
}

// Six levels to a row, each at a quarter of its size with its room name under it.
void writeSheet(const std::string& path, const std::string& game) {
    constexpr int kColumns = 6, kThumbW = 200, kThumbH = 150, kLabel = 22, kGap = 8;
    const std::vector<std::string> rooms = levelRooms();
    const int rows = (static_cast<int>(rooms.size()) + kColumns - 1) / kColumns;
    const int width = kColumns * (kThumbW + kGap) + kGap, height = rows * (kThumbH + kLabel + kGap) + kGap;
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, 0x1f, 0x24, 0x38));
    const auto fonts = FontSet::load(std::string(QUILLO_ROOMS_DIR) + "/fonts.json");
    TTF_Font* font = fonts->open(fonts::calibri.str(), 1.0);
    const fs::path shots = fs::temp_directory_path() / "quillo-sheet";
    fs::create_directories(shots);
    for (size_t i = 0; i < rooms.size(); ++i) {
        const std::string png = (shots / (rooms[i] + ".png")).string();
        screenshot(game, rooms[i], png);
        SDL_Surface* shot = IMG_Load(png.c_str());
        if (!shot) throw GameError(png + ": " + IMG_GetError());
        const int x = kGap + static_cast<int>(i % kColumns) * (kThumbW + kGap);
        const int y = kGap + static_cast<int>(i / kColumns) * (kThumbH + kLabel + kGap);
        SDL_Rect to{x, y, kThumbW, kThumbH};
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_SoftStretchLinear(rgba, nullptr, sheet, &to);
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(shot);
        SDL_Surface* label = TTF_RenderUTF8_Blended(font, rooms[i].c_str(), SDL_Color{0xf4, 0xf1, 0xea, 0xff});
        SDL_Rect at{x, y + kThumbH + 2, label->w, label->h};
        SDL_BlitSurface(label, nullptr, sheet, &at);
        SDL_FreeSurface(label);
    }
    fs::remove_all(shots);
    const int saved = IMG_SavePNG(sheet, path.c_str());
    SDL_FreeSurface(sheet);
    if (saved != 0) throw GameError(path + ": " + IMG_GetError());
}

}  // namespace
}  // namespace quillo

int main(int argc, char** argv) {
    using namespace quillo;
    SolveOptions o;
    o.threads = 1;
    o.budgetSeconds = 600;
    o.frameBudget = 5'000'000;
    o.layerLimit = 500;  // many searches share the memory
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::string out = "docs/levels.md", sheet, game, proofs = "tests/proofs";
    bool trace = false;
    CLI::App app{"Writes the level report: every level solved, in a table; with --sheet, a contact sheet too."};
    app.add_option("--out", out, "The table (default docs/levels.md)");
    app.add_option("--proofs", proofs, "The folder of the proofs (default tests/proofs)");
    app.add_option("--frame-budget", o.frameBudget, "Frames of search per level (default 5000000)")->check(CLI::PositiveNumber);
    app.add_option("--jobs", jobs, "Levels searched at once, one thread each (default: one per core)")->check(CLI::PositiveNumber);
    app.add_option("--sheet", sheet, "Also write a contact sheet of every level's first frame to this PNG file");
    app.add_flag("--trace", trace, "Only play every proof and print its trace of state hashes (to compare two builds)");
    app.add_option("--game", game, "The game binary that takes the screenshots (default: quillo beside this tool)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e) == 0 ? 0 : 1;
    }
    try {
        if (trace) {
            writeTraces(proofs);
            return 0;
        }
        if (!sheet.empty()) {
            if (game.empty()) game = (std::filesystem::path(argv[0]).parent_path() / "quillo").string();
            writeSheet(sheet, game);
        }
        writeReport(out, proofs, o, jobs);
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "quillo_levels: " << e.what() << '\n';
        return 1;
    }
}
