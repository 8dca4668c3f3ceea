/*
 * Reads input scripts, plays them into a game, and records played input in the same line format.
 * The form of each line is checked while parsing, before any of it runs; names of rooms and store
 * values are looked up only when their line is played. Playing gathers input lines into one
 * pending frame input, which the first frame of the next step delivers, while room changes, store
 * values and dumps act at once between frames. The recorder does the reverse, writing a frame's
 * input ahead of the step that counts that frame.
 */
#include "app/script.hpp"

#include <charconv>
#include <cmath>
#include <iterator>
#include <fstream>
#include <ostream>
#include <sstream>

#include "app/dump.hpp"
#include "engine/error.hpp"

namespace quillo {
namespace {

// Names of keys and pad buttons in scripts, in the order of their enums.
const char* const kKeyNames[] = {"escape", "backspace", "enter", "0", "r", "m"};
const char* const kPadNames[] = {"a", "b", "start", "lb", "rb"};
// A count that differs from the enum's stops the build. A wrong order does not, and would mix up
// names in both parsing and recording.
static_assert(std::size(kKeyNames) == kKeyCount && std::size(kPadNames) == kPadButtonCount);

// The place in the table is the enum value, so "enter" at index 2 becomes E(2); the recorder
// indexes the same tables the other way. Without a match, out is left as it was.
template <class E, size_t N>
bool nameToEnum(const char* const (&names)[N], const std::string& name, E& out) {
    for (size_t i = 0; i < N; ++i)
        if (name == names[i]) {
            out = static_cast<E>(i);
            return true;
        }
    return false;
}

// A finite number: "nan" and "inf" are no place in a room.
bool parseNumber(const std::string& s, double& out) {
    const char* end = s.data() + s.size();
    const auto r = std::from_chars(s.data(), end, out);
    // from_chars itself accepts "nan" and "inf", hence the last test. On failure out may still
    // have changed, as "12x" stores 12 first, so callers use it only after true.
    return r.ec == std::errc() && r.ptr == end && std::isfinite(out);
}

// Takes whole numbers from 0 up: "-1" is read and then refused, "1.5" stops at the dot, and a
// number too large for long long gives a range error.
bool parseCount(const std::string& s, long long& out) {
    const char* end = s.data() + s.size();
    const auto r = std::from_chars(s.data(), end, out);
    return r.ec == std::errc() && r.ptr == end && out >= 0;
}

// Needs at least one word, which parseScript ensures by skipping empty lines. Errors are thrown
// without a place, since parseScript adds the path and the line number.
ScriptLine parseLine(const std::vector<std::string>& w, int number) {
    ScriptLine l;
    l.line = number;
    const std::string& cmd = w[0];
    const size_t args = w.size() - 1;
    // Has to run before w[1] and later words are read, as they may not exist. An extra word is
    // refused as well.
    auto need = [&](size_t n, const char* form) {
        if (args != n) throw GameError(std::string("expected '") + form + "'");
    };
    auto button = [&](const std::string& b) {
        if (b == "left") return Button::Left;
        if (b == "right") return Button::Right;
        throw GameError("the button is 'left' or 'right', not '" + shown(b) + "'");
    };
    if (cmd == "room") {
        need(1, "room NAME");
        l.op = ScriptLine::Op::Room;
        l.name = w[1];
    } else if (cmd == "restart") {
        need(0, "restart");
        l.op = ScriptLine::Op::Restart;
    } else if (cmd == "mouse") {
        need(2, "mouse X Y");
        l.op = ScriptLine::Op::Mouse;
        if (!parseNumber(w[1], l.x) || !parseNumber(w[2], l.y)) throw GameError("mouse takes two finite numbers");
    } else if (cmd == "press" || cmd == "release") {
        need(1, "press|release left|right");
        l.op = cmd == "press" ? ScriptLine::Op::Press : ScriptLine::Op::Release;
        l.button = button(w[1]);
    } else if (cmd == "key") {
        need(1, "key escape|backspace|enter|0|r|m");
        l.op = ScriptLine::Op::Key;
        if (!nameToEnum(kKeyNames, w[1], l.key))
            throw GameError("the key is escape, backspace, enter, 0, r or m, not '" + shown(w[1]) + "'");
    } else if (cmd == "pad") {
        need(2, "pad press|release a|b|start|lb|rb");
        l.op = ScriptLine::Op::Pad;
        PadButton b{};
        if (w[1] != "press" && w[1] != "release") throw GameError("expected 'pad press' or 'pad release'");
        if (!nameToEnum(kPadNames, w[2], b)) throw GameError("the pad button is a, b, start, lb or rb, not '" + shown(w[2]) + "'");
        l.pad = w[1] == "press" ? PadEvent::press(b) : PadEvent::release(b);
    } else if (cmd == "stick") {
        need(3, "stick left|right X Y");
        l.op = ScriptLine::Op::Stick;
        if (w[1] != "left" && w[1] != "right") throw GameError("the stick is 'left' or 'right', not '" + shown(w[1]) + "'");
        double x = 0, y = 0;
        if (!parseNumber(w[2], x) || !parseNumber(w[3], y) || !(std::abs(x) <= 1) || !(std::abs(y) <= 1))
            throw GameError("stick takes two numbers from -1 to 1");
        // Shares l.pad with the button events, so that playScript can queue both in the same way.
        l.pad = PadEvent::stickAt(w[1] == "left" ? Stick::Left : Stick::Right, x, y);
    } else if (cmd == "focus") {
        need(1, "focus lost|gained");
        l.op = ScriptLine::Op::Focus;
        if (w[1] != "lost" && w[1] != "gained") throw GameError("expected 'focus lost' or 'focus gained'");
        l.focused = w[1] == "gained";
    } else if (cmd == "step") {
        need(1, "step N");
        l.op = ScriptLine::Op::Step;
        // Zero is allowed: it runs no frame and leaves the gathered input waiting for the next
        // step.
        if (!parseCount(w[1], l.count)) throw GameError("step takes a whole number of frames");
    } else if (cmd == "set") {
        if (args < 2) throw GameError("expected 'set NAME VALUE'");
        l.op = ScriptLine::Op::Set;
        l.name = w[1];
        l.value = w[2];
        // The line was split at white space, so the value is put together again with single
        // spaces, however many the script had.
        for (size_t i = 3; i < w.size(); ++i) l.value += " " + w[i];
    } else if (cmd == "dump") {
        if (args == 0) {
            l.op = ScriptLine::Op::Dump;
        } else if (args == 1 && w[1] == "draw") {
            l.op = ScriptLine::Op::DumpDraw;
        } else {
            throw GameError("expected 'dump' or 'dump draw'");
        }
    } else {
        throw GameError("unknown command '" + shown(cmd) + "'");
    }
    return l;
}

std::string lineError(const std::string& path, int line, const std::string& what) {
    return path + ":" + std::to_string(line) + ": " + what;
}

// The value's own form decides its type: "5" is passed as a number, "5a" as text. A field that
// refuses the value ends the script with an error naming the line.
void setStoreValue(Game& game, const ScriptLine& l, const std::string& path) {
    const Store::Field* field = Store::field(l.name);
    if (!field) throw GameError(lineError(path, l.line, "the store has no value named '" + shown(l.name) + "'"));
    double n = 0;
    const Value v = parseNumber(l.value, n) ? Value::num(n) : Value::str(l.value);
    if (!field->set(game.store, field->chapter, field->level, v))
        throw GameError(lineError(path, l.line, "'" + shown(l.value) + "' does not fit " + l.name));
}

// Writes the shortest digits that read back as the same double, so a replay gets exactly the
// recorded coordinates. The longest such form has 24 characters, which fits the buffer.
std::string formatNumber(double v) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

}  // namespace

std::vector<ScriptLine> parseScript(std::istream& in, const std::string& path) {
    std::vector<ScriptLine> out;
    std::string text;
    // The count goes up for blank and comment lines too, so that errors name the line as an editor
    // shows it.
    for (int number = 1; std::getline(in, text); ++number) {
        // A '#' starts a comment anywhere in the line, even inside the value of a set.
        if (const size_t hash = text.find('#'); hash != std::string::npos) text.erase(hash);
        // Splitting at white space also drops the carriage return of files with Windows line ends.
        std::istringstream words(text);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty()) continue;
        try {
            out.push_back(parseLine(w, number));
        } catch (const GameError& e) {
            throw GameError(lineError(path, number, e.what()));
        }
    }
    return out;
}

std::vector<ScriptLine> parseScript(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw GameError(path + ": cannot be read");
    // Read with a bound, so that a device or a pipe given as a script cannot fill the memory.
    std::string text;
    char buf[65536];
    // The last block is usually short, which makes read fail although it delivered bytes; gcount
    // keeps that tail from being lost.
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        text.append(buf, static_cast<size_t>(in.gcount()));
        // Checked after each block, so the text passes the bound by at most one block before it is
        // refused.
        if (text.size() > kMaxScriptBytes) throw GameError(path + ": a script over 16 MB is not read");
    }
    std::istringstream lines(text);
    return parseScript(lines, path);
}

// Stops early, dropping the remaining lines, when the game has ended or runFrame returns false, as
// it does when the window is closed.
void playScript(const std::vector<ScriptLine>& script, const std::string& path, Game& game,
                const std::function<bool(const FrameInput&)>& runFrame, std::ostream& out) {
    FrameInput pending;
    World& w = game.world;
    for (const ScriptLine& l : script) {
        if (w.ended()) break;
        switch (l.op) {
            case ScriptLine::Op::Room:
                // Only the script knows the line, so an error about the room is thrown again with
                // its place.
                try {
                    w.gotoRoom(l.name);
                } catch (const GameError& e) {
                    throw GameError(lineError(path, l.line, e.what()));
                }
                w.applyRoomChange();
                break;
            case ScriptLine::Op::Restart:
                w.restartRoom();
                w.applyRoomChange();
                break;
            case ScriptLine::Op::Mouse: pending.events.push_back(InputEvent::move(l.x, l.y)); break;
            case ScriptLine::Op::Press: pending.events.push_back(InputEvent::press(l.button)); break;
            case ScriptLine::Op::Release: pending.events.push_back(InputEvent::release(l.button)); break;
            case ScriptLine::Op::Key: pending.events.push_back(InputEvent::keyPress(l.key)); break;
            case ScriptLine::Op::Pad:
            case ScriptLine::Op::Stick: pending.pad.push_back(l.pad); break;
            // Events queue up, but focus is a single value: of several focus lines before a step,
            // the last one counts.
            case ScriptLine::Op::Focus: pending.focused = l.focused; break;
            case ScriptLine::Op::Step:
                for (long long i = 0; i < l.count && !w.ended(); ++i) {
                    if (!runFrame(pending)) return;
                    // Input belongs to one frame only: "press left" and then "step 3" gives the
                    // press to the first frame and nothing to the other two.
                    pending = FrameInput{};
                }
                break;
            case ScriptLine::Op::Set: setStoreValue(game, l, path); break;
            // Input gathered since the last step has not reached the game yet, so it has no part
            // in the dump.
            case ScriptLine::Op::Dump: out << dumpState(game, false) << '\n'; break;
            case ScriptLine::Op::DumpDraw: out << dumpState(game, true) << '\n'; break;
        }
    }
}

// The header has to begin with '#', as the one from the main program does, or parseScript would
// take it for a command.
Recorder::Recorder(const std::string& path, const std::string& header) : out_(path) {
    if (!out_) throw GameError(path + ": cannot be written");
    out_ << header << '\n';
}

// The frames since the last input are written only here, so the recording is complete once the
// recorder is destroyed.
Recorder::~Recorder() {
    if (pendingSteps_ > 0) out_ << "step " << pendingSteps_ << '\n';
}

// Called once for each frame, before the game runs it. Frames without input only raise the count:
// two quiet frames, one with a left press and one more quiet frame come out as "step 2", "press
// left", "step 2".
void Recorder::frame(const FrameInput& input) {
    if (!input.events.empty() || !input.pad.empty() || input.focused) {
        if (pendingSteps_ > 0) out_ << "step " << pendingSteps_ << '\n';
        pendingSteps_ = 0;
        for (const InputEvent& ev : input.events) {
            const char* button = ev.button == Button::Left ? "left" : "right";
            switch (ev.type) {
                case InputEvent::Type::Move: out_ << "mouse " << formatNumber(ev.x) << ' ' << formatNumber(ev.y) << '\n'; break;
                case InputEvent::Type::Press: out_ << "press " << button << '\n'; break;
                case InputEvent::Type::Release: out_ << "release " << button << '\n'; break;
                case InputEvent::Type::KeyPress: out_ << "key " << kKeyNames[static_cast<int>(ev.key)] << '\n'; break;
            }
        }
        // Pad events follow the mouse and key events whatever their order in time; playing puts
        // them back into their separate lists, each in its own order.
        for (const PadEvent& ev : input.pad) {
            if (ev.type == PadEvent::Type::Stick)
                out_ << "stick " << (ev.stick == Stick::Left ? "left " : "right ") << formatNumber(ev.x) << ' '
                     << formatNumber(ev.y) << '\n';
            else
                out_ << "pad " << (ev.type == PadEvent::Type::Press ? "press " : "release ")
                     << kPadNames[static_cast<int>(ev.button)] << '\n';
        }
        if (input.focused) out_ << "focus " << (*input.focused ? "gained" : "lost") << '\n';
    }
    // The frame that brought the input is the first one of the next step, matching how playScript
    // delivers it.
    ++pendingSteps_;
}

}  // namespace quillo
