// Start-up and idling of the game binary against the floor program (bench/floor), each as a
// process of its own. The window rows need a display (run under xvfb-run -a); without one they
// are skipped. QUILLO_BENCH_GAME names another game binary to measure, to compare two builds.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "app/kinds.hpp"
#include "platform/sdl/fonts.hpp"
#include "platform/headless/headless_audio.hpp"
#include "platform/headless/headless_renderer.hpp"
#include "state/game.hpp"
#include "state/rooms.hpp"

extern char** environ;

namespace quillo {
namespace {

// Has to be a path: posix_spawn, unlike posix_spawnp, does not search PATH for a bare name.
const std::string kGame = std::getenv("QUILLO_BENCH_GAME") ? std::getenv("QUILLO_BENCH_GAME") : QUILLO_GAME;
// Shared by the spawned games and the one run in this process, apart from the default save
// directory.
const std::string kSaveDir = (std::filesystem::temp_directory_path() / "quillo-bench-save").string();

// Starts args[0] with this process's environment plus moreEnv, and returns its pid, or -1 when it
// could not be started. Both vectors are taken by value because the argument arrays need mutable
// char pointers, which stay valid until posix_spawn returns. The caller has to wait for the child.
pid_t spawn(std::vector<std::string> args, std::vector<std::string> moreEnv = {}) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    // Both arrays must end in a null pointer; that is how their length is known.
    argv.push_back(nullptr);
    std::vector<char*> env;
    for (char** e = environ; *e; ++e) env.push_back(*e);
    for (std::string& e : moreEnv) env.push_back(e.data());
    env.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    // The child's output is dropped, so that it neither mixes with the benchmark's report nor adds
    // the cost of a terminal.
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), env.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&quiet);
    return pid;
}

// Blocks until the child ends and reaps it. Only a normal exit with status 0 counts: death by a
// signal or any other status gives false.
bool finished(pid_t pid) {
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Times whole processes, from just before the spawn until the exit has been seen, so tear-down is
// included. The time is set by hand, so a benchmark that calls this must be registered with
// UseManualTime.
void timeRuns(benchmark::State& state, const std::vector<std::string>& args) {
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const pid_t pid = spawn(args);
        if (pid < 0 || !finished(pid)) {
            state.SkipWithError(("failed: " + args[0]).c_str());
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
}

// Timed from the start of the process to the return of its first present, which a preloaded
// library notes: the same point in the game and in the floor, whatever each does after it.
void timeToFirstPresent(benchmark::State& state, const std::vector<std::string>& args) {
    const std::string noted = (std::filesystem::temp_directory_path() / "quillo-bench-first-present").string();
    for (auto _ : state) {
        // Without this, a run that noted nothing would be credited with the time left by the run
        // before it.
        std::filesystem::remove(noted);
        const auto t0 = std::chrono::steady_clock::now();
        const pid_t pid = spawn(args, {"LD_PRELOAD=" QUILLO_FIRST_PRESENT_LIB, "QUILLO_FIRST_PRESENT=" + noted});
        long long presentNs = 0;
        // The order matters: the file is read only after the process has exited, when it is fully
        // written. A file that is missing or holds no number fails the benchmark.
        if (pid < 0 || !finished(pid) || !(std::ifstream(noted) >> presentNs)) {
            state.SkipWithError(("failed, or showed no frame: " + args[0]).c_str());
            return;
        }
        // The number can be compared with t0 because steady_clock on Linux reads CLOCK_MONOTONIC,
        // the clock the preloaded library uses, and that clock is the same for all processes.
        const auto present = std::chrono::steady_clock::time_point(std::chrono::nanoseconds(presentNs));
        state.SetIterationTime(std::chrono::duration<double>(present - t0).count());
    }
}

// Looks only at whether DISPLAY is set. On false the benchmark is already marked as skipped, and
// the caller must return without entering its loop.
bool haveDisplay(benchmark::State& state) {
    if (std::getenv("DISPLAY")) return true;
    state.SkipWithError("no display: run under xvfb-run -a");
    return false;
}

// The sprites the game's first frame draws, for the floor to draw the same.
std::vector<std::string> firstFrameSprites() {
    const std::string rooms = QUILLO_ROOMS_DIR;
    const SpriteSet sprites = SpriteSet::load(rooms + "/art");
    const KindRegistry kinds = gameKinds(sprites);
    HeadlessRenderer renderer(FontSet::load(rooms + "/fonts.json"));
    HeadlessAudio audio(QUILLO_SOUNDS_DIR);
    GameOptions options;
    options.saveDir = kSaveDir;
    Game game(kinds, sprites, loadGameRooms(rooms, kinds, sprites), renderer, audio, options);
    game.start();
    game.frame({});
    // A set, so that a sprite drawn many times in the frame is handed to the floor once.
    std::set<std::string> names;
    for (const DrawRecord& r : game.draw().records())
        if (r.type == DrawRecord::Type::Sprite) names.insert(sprites.get(r.sprite).name);
    return {names.begin(), names.end()};
}

// The two directories come first because the floor looks for its option or the sprite names from
// the third argument on.
std::vector<std::string> floorArgs(std::vector<std::string> more) {
    std::vector<std::string> a{QUILLO_FLOOR, QUILLO_ROOMS_DIR, QUILLO_SOUNDS_DIR};
    a.insert(a.end(), more.begin(), more.end());
    return a;
}

void BM_HeadlessStartUp(benchmark::State& state) {
    // The run is limited to one frame because timeRuns waits for the process to end by itself.
    timeRuns(state, {kGame, "--headless", "--frames", "1", "--save-dir", kSaveDir});
}
BENCHMARK(BM_HeadlessStartUp)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_HeadlessStartUpFloor(benchmark::State& state) { timeRuns(state, floorArgs({"--headless"})); }
BENCHMARK(BM_HeadlessStartUpFloor)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_WindowStartUp(benchmark::State& state) {
    if (haveDisplay(state)) timeRuns(state, {kGame, "--frames", "1", "--save-dir", kSaveDir});
}
BENCHMARK(BM_WindowStartUp)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_WindowStartUpFloor(benchmark::State& state) {
    // The sprite list is worked out before timeRuns begins, so the game played in this process for
    // it is not part of the measured time.
    if (haveDisplay(state)) timeRuns(state, floorArgs(firstFrameSprites()));
}
BENCHMARK(BM_WindowStartUpFloor)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_WindowStartUpToFirstPresent(benchmark::State& state) {
    if (haveDisplay(state)) timeToFirstPresent(state, {kGame, "--frames", "1", "--save-dir", kSaveDir});
}
BENCHMARK(BM_WindowStartUpToFirstPresent)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_WindowStartUpToFirstPresentFloor(benchmark::State& state) {
    if (haveDisplay(state)) timeToFirstPresent(state, floorArgs(firstFrameSprites()));
}
BENCHMARK(BM_WindowStartUpToFirstPresentFloor)->UseManualTime()->Unit(benchmark::kMillisecond);

// CPU time (user and system) of a process over a fixed time, as a share of one core.
double cpuShare(pid_t pid, double seconds) {
    // Reads fields 14 and 15 of the stat line, user and system time in clock ticks. The command
    // name, field 2, stands in parentheses and may itself hold spaces, so splitting starts after
    // the last closing one; skipping that and the space makes the first field read number 3.
    auto ticks = [pid] {
        std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::istringstream rest(text.substr(text.rfind(')') + 2));
        std::string field;
        long long utime = 0, stime = 0;
        for (int i = 3; i <= 15 && rest >> field; ++i) {
            if (i == 14) utime = std::stoll(field);
            if (i == 15) stime = std::stoll(field);
        }
        return utime + stime;
    };
    std::this_thread::sleep_for(std::chrono::seconds(2));  // past start-up
    const long long t0 = ticks();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const long long t1 = ticks();
    // For example, 50 ticks in 10 seconds at 100 ticks a second are 0.5 s of CPU time, which gives
    // 5 percent.
    return 100.0 * static_cast<double>(t1 - t0) / static_cast<double>(sysconf(_SC_CLK_TCK)) / seconds;
}

// The result is the counter, not the benchmark's time, which is mostly the fixed sleeps in
// cpuShare. The process is stopped by a signal, so its exit status is ignored, but it is still
// waited for so that no zombie remains.
void idle(benchmark::State& state, std::vector<std::string> args) {
    if (!haveDisplay(state)) return;
    double share = 0;
    for (auto _ : state) {
        const pid_t pid = spawn(args);
        share = cpuShare(pid, 10);
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    state.counters["cpu %"] = share;
}

void BM_IdleOnTheTitleMenu(benchmark::State& state) {
    idle(state, {kGame, "--room", "menu", "--save-dir", kSaveDir});
}
// One iteration already takes over 12 seconds, so the library is kept from choosing a count of its
// own.
BENCHMARK(BM_IdleOnTheTitleMenu)->Iterations(1)->Unit(benchmark::kSecond);

// The floor has to outlive the measurement: 2 seconds of start-up and 10 of sampling make 12, and
// 14 leaves a margin.
void BM_IdleBarePresentLoop(benchmark::State& state) { idle(state, floorArgs({"--idle", "14"})); }
BENCHMARK(BM_IdleBarePresentLoop)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace quillo

BENCHMARK_MAIN();
