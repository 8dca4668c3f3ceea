// Input scripts: what a player does, one command a line. A recorded game is such a script,
// so every script is also a replay.
#pragma once

#include <cstdint>
#include <fstream>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/input.hpp"
#include "state/game.hpp"

namespace quillo {

struct ScriptLine {
    enum class Op { Room, Restart, Mouse, Press, Release, Key, Pad, Stick, Focus, Step, Set, Dump, DumpDraw };
    Op op = Op::Step;
    int line = 0;
    double x = 0, y = 0;
    Button button = Button::Left;
    Key key = Key::Escape;
    PadEvent pad;       // Pad, Stick
    bool focused = false;  // Focus
    long long count = 0;
    std::string name, value;
};

// Far above an hour of recorded play; a larger file would only cost memory.
inline constexpr std::uintmax_t kMaxScriptBytes = 16u << 20;

// Reads a script; a bad line is a GameError that names the file and the line number, as is a
// file over kMaxScriptBytes.
std::vector<ScriptLine> parseScript(const std::string& path);
// The same from a stream, `path` naming it in messages.
std::vector<ScriptLine> parseScript(std::istream& in, const std::string& path);

// Plays a script. `runFrame` runs one frame and returns false when the player closed the window.
// Returns when the script is over or the game has ended.
void playScript(const std::vector<ScriptLine>& script, const std::string& path, Game& game,
                const std::function<bool(const FrameInput&)>& runFrame, std::ostream& out);

// Writes the player's input, frame by frame, as a script.
class Recorder {
public:
    Recorder(const std::string& path, const std::string& header);
    ~Recorder();
    void frame(const FrameInput& input);

private:
    std::ofstream out_;
    long long pendingSteps_ = 0;
};

}  // namespace quillo
