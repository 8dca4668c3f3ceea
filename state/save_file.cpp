#include "state/save_file.hpp"

// The file is UTF-8 text and so are our values: no conversion needed.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION  // the packaged header keeps its template bodies behind this
#include <SimpleIni.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <limits>
#include <string_view>

#include "state/game.hpp"
#include "state/settings.hpp"

namespace quillo {
namespace {

// The best counted jumps of each won level have a section of their own, which older versions of
// the game keep as it is; a level never won has no key there.
constexpr const char* kJumpsSection = "LevelJumps";

// A saved value: its section, and the store value of the key's name.
struct SavedKey {
    const char* section;
    const Store::Field* field;
};

// Every saved value in the order a save writes them: "LevelMax", "LevelScore", "User", then the
// best jumps.
const std::vector<SavedKey>& savedKeys() {
    static const std::vector<SavedKey> keys = [] {
        std::vector<SavedKey> k;
        auto add = [&](const char* section, const std::string& key) { k.push_back({section, Store::field(key)}); };
        for (int n = 1; n <= kChapters; ++n) add("LevelMax", "ch" + std::to_string(n) + "max");
        for (int n = 1; n <= kChapters; ++n)
            for (int m = 1; m <= kLevels; ++m) add("LevelScore", "ch" + std::to_string(n) + "_" + std::to_string(m));
        for (const char* key : {"laser", "destroyerMode", "manyrockets", "mohawk", "bfroon", "cfroon", "lastchapter", "jumpaim"})
            add("User", key);
        for (int n = 1; n <= kChapters; ++n)
            for (int m = 1; m <= kLevels; ++m) add(kJumpsSection, "ch" + std::to_string(n) + "_" + std::to_string(m) + "jumps");
        return k;
    }();
    return keys;
}

Value valueOf(const Store& s, const SavedKey& k) { return k.field->get(s, k.field->chapter, k.field->level); }

std::string filePath(const std::string& dir) { return dir + kSaveFileName; }

constexpr size_t kMaxFileBytes = 1 << 20;  // the game's own file is a few kB

// The file's text; empty when there is none. A file that is not a regular file (a link to a
// device or a pipe) or is over 1 MB is refused in one line and counts as absent, so the next save
// replaces it.
std::string readFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return {};
    auto refuse = [&](const char* why) {
        std::cerr << "quillo: the save file " << path << " " << why << "; it is not read, and the next save replaces it\n";
        ::close(fd);
        return std::string();
    };
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return refuse("is not a regular file");
    std::string text;
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return refuse("cannot be read");
        if (n == 0) break;
        text.append(buf, static_cast<size_t>(n));
        if (text.size() > kMaxFileBytes) return refuse("is over 1 MB");
    }
    ::close(fd);
    return text;
}

// A section header left open ("[a" on its own line) reads as if closed at the end of its line;
// the INI reader would otherwise take the lines after it into the name and grow it on every save.
// Lines end at CR or LF, as the reader takes them.
std::string closeHeaders(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t start = 0;;) {
        const size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        const std::string_view line(text.data() + start, end - start);
        out.append(line);
        const size_t first = line.find_first_not_of(" \t");
        if (first != std::string_view::npos && line[first] == '[' && line.find(']') == std::string_view::npos) out += ']';
        if (end == text.size()) return out;
        out += text[end];
        start = end + 1;
    }
}

// Other tools write INI files with quotes, spaces, a byte order mark or CRLF: all read alike.
void fromText(CSimpleIniA& ini, const std::string& text) {
    ini.SetUnicode(true);
    ini.SetMultiKey(false);
    ini.SetQuotes(true);
    ini.SetSpaces(false);
    const std::string_view bom = "\xEF\xBB\xBF";  // read, but never written back
    ini.LoadData(closeHeaders(text.starts_with(bom) ? text.substr(bom.size()) : text));
}

// A whole number, "5" or "5.000000"; anything else, or a number no counter could hold, is the default.
int readNumber(const CSimpleIniA& ini, const char* section, const std::string& key, int fallback) {
    const char* raw = ini.GetValue(section, key.c_str(), nullptr);
    if (!raw) return fallback;
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(raw, &end);
    while (end && *end && std::isspace(static_cast<unsigned char>(*end))) ++end;
    if (end == raw || (end && *end) || errno == ERANGE || !std::isfinite(v)) return fallback;
    if (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min()) return fallback;
    return static_cast<int>(v);
}

std::string readText(const CSimpleIniA& ini, const char* section, const char* key, const char* fallback) {
    return ini.GetValue(section, key, fallback);
}

// The new file goes to a temporary file beside the old one, to disk, and then over it in one rename.
bool replaceFile(const std::string& path, const std::string& text) {
    const std::string temp = path + ".new";
    auto fail = [&](const char* what) {
        std::cerr << "quillo: the game could not be saved (" << what << " " << temp << ": " << std::strerror(errno)
                  << "); the old save file is kept\n";
        ::unlink(temp.c_str());
        return false;
    };
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("opening");
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ::close(fd);
            return fail("writing");
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) {
        ::close(fd);
        return fail("flushing");
    }
    if (::close(fd) != 0) return fail("closing");
    if (std::rename(temp.c_str(), path.c_str()) != 0) return fail("renaming");
    // The new name is only safe on disk once the folder that holds it is.
    const std::string folder = path.substr(0, path.find_last_of('/') + 1);
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

std::string textOf(const CSimpleIniA& ini) {
    std::string text;
    ini.Save(text, false);
    return text;
}

void putNumber(CSimpleIniA& ini, const char* section, const std::string& key, int value) {
    ini.SetValue(section, key.c_str(), std::to_string(value).c_str());
}

constexpr const char* kSettings = "Settings";
constexpr int kFarthestWindowCorner = 100000;  // screen coordinates; farther is no desktop
constexpr int kLargestWindowSide = 16384;

int readInRange(const CSimpleIniA& ini, const char* key, int low, int high, int fallback) {
    const int v = readNumber(ini, kSettings, key, fallback);
    return v < low || v > high ? fallback : v;
}

bool readYesNo(const CSimpleIniA& ini, const char* key, bool fallback) {
    const std::string v = readText(ini, kSettings, key, "");
    return v == "true" ? true : v == "false" ? false : fallback;
}

void putYesNo(CSimpleIniA& ini, const char* key, bool value) { ini.SetValue(kSettings, key, value ? "true" : "false"); }

}  // namespace

void loadSettings(Settings& s, const std::string& dir) {
    CSimpleIniA ini;
    fromText(ini, readFile(filePath(dir)));
    const Settings defaults;
    s.musicVolume = readInRange(ini, "musicVolume", 0, 100, defaults.musicVolume);
    s.effectsVolume = readInRange(ini, "effectsVolume", 0, 100, defaults.effectsVolume);
    s.levelMusic = readYesNo(ini, "levelMusic", defaults.levelMusic);
    s.fullscreen = readYesNo(ini, "fullscreen", defaults.fullscreen);
    s.reducedMotion = readYesNo(ini, "reducedMotion", defaults.reducedMotion);
    s.touchLayout = readYesNo(ini, "touchLayout", defaults.touchLayout);
    // A window place is whole or not at all.
    constexpr int far = kFarthestWindowCorner;
    const WindowPlace w{readInRange(ini, "windowX", -far, far, far + 1), readInRange(ini, "windowY", -far, far, far + 1),
                        readInRange(ini, "windowWidth", 1, kLargestWindowSide, 0),
                        readInRange(ini, "windowHeight", 1, kLargestWindowSide, 0)};
    if (w.x <= far && w.y <= far && w.w > 0 && w.h > 0)
        s.window = w;
    else
        s.window.reset();
}

bool saveSettings(const Settings& s, const std::string& dir) {
    CSimpleIniA ini;
    fromText(ini, readFile(filePath(dir)));  // the progress and anything else the file holds stay as they are
    putNumber(ini, kSettings, "musicVolume", s.musicVolume);
    putNumber(ini, kSettings, "effectsVolume", s.effectsVolume);
    putYesNo(ini, "levelMusic", s.levelMusic);
    putYesNo(ini, "fullscreen", s.fullscreen);
    putYesNo(ini, "reducedMotion", s.reducedMotion);
    putYesNo(ini, "touchLayout", s.touchLayout);
    if (s.window) {
        putNumber(ini, kSettings, "windowX", s.window->x);
        putNumber(ini, kSettings, "windowY", s.window->y);
        putNumber(ini, kSettings, "windowWidth", s.window->w);
        putNumber(ini, kSettings, "windowHeight", s.window->h);
    }
    return replaceFile(filePath(dir), textOf(ini));
}

void putValue(CSimpleIniA& ini, const SavedKey& k, const Value& v) {
    const char* key = k.field->name.c_str();
    if (v.type == Value::Type::Text)
        ini.SetValue(k.section, key, v.text.c_str());
    else
        putNumber(ini, k.section, key, static_cast<int>(v.number));
}

// The saved values of `s`, section by section in the order given.
void putSections(CSimpleIniA& ini, const Store& s, std::initializer_list<const char*> sections) {
    for (const char* section : sections)
        for (const SavedKey& k : savedKeys())
            if (std::string_view(k.section) == section) putValue(ini, k, valueOf(s, k));
}

std::string saveText(const Store& s, const std::string& old) {
    CSimpleIniA ini;
    fromText(ini, old);  // what the file holds besides the game's own values stays
    putSections(ini, s, {"LevelMax", "LevelScore", "User"});
    for (const SavedKey& k : savedKeys()) {
        if (std::string_view(k.section) != kJumpsSection) continue;
        const Value v = valueOf(s, k);
        if (v.number >= 0)
            putValue(ini, k, v);
        else
            ini.Delete(kJumpsSection, k.field->name.c_str(), true);
    }
    return textOf(ini);
}

void loadText(Store& s, const std::string& text) {
    CSimpleIniA ini;
    fromText(ini, text);
    // A missing key, a number key that holds no number, and a switch that holds neither "true" nor
    // "false" (the game only ever asks whether it is "true") read as a fresh start's value.
    const Store fresh;
    for (const char* section : {"User", "LevelMax", "LevelScore", kJumpsSection})
        for (const SavedKey& k : savedKeys()) {
            if (std::string_view(k.section) != section) continue;
            const Store::Field& f = *k.field;
            const Value start = valueOf(fresh, k);
            const Value read = start.type == Value::Type::Text
                                   ? Value::str(readText(ini, section, f.name.c_str(), start.text.c_str()))
                                   : Value::num(readNumber(ini, section, f.name, static_cast<int>(start.number)));
            if (!f.set(s, f.chapter, f.level, read)) f.set(s, f.chapter, f.level, start);
        }
}

bool saveStore(const Store& s, const std::string& dir) {
    return replaceFile(filePath(dir), saveText(s, readFile(filePath(dir))));
}

void loadStore(Store& s, const std::string& dir) { loadText(s, readFile(filePath(dir))); }

bool clearStore(const std::string& dir) {
    CSimpleIniA ini;
    fromText(ini, readFile(filePath(dir)));
    putSections(ini, Store{}, {"User", "LevelMax", "LevelScore"});
    ini.Delete(kJumpsSection, nullptr);
    return replaceFile(filePath(dir), textOf(ini));
}

void saveGame(Game& game) { saveStore(game.store, game.options.saveDir); }
void loadGame(Game& game) { loadStore(game.store, game.options.saveDir); }
void clearSave(Game& game) { clearStore(game.options.saveDir); }

void showMeTheMoney(Game& game, int medal) {
    Store& s = game.store;
    for (int n = 1; n <= kChapters; ++n) {
        s.chmax[n] = 5;
        for (int m = 1; m <= kLevels; ++m) s.score[n][m] = medal;
    }
    saveGame(game);
}

}  // namespace quillo
