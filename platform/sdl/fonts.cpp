/*
 * Resolves the game's font names to installed files, then opens and measures them on demand.
 * load() does the slow part once: it reads the JSON and asks fontconfig for a file per entry, so a
 * bad entry or a missing font stops it there. After that, textWidth() and open() work from specs_
 * and fill two caches, one of opened fonts by pixel size and one of measured widths. SDL_ttf
 * itself is started by the first open().
 */
#include "platform/sdl/fonts.hpp"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <strings.h>

#include "engine/error.hpp"

// fontconfig keeps its configuration and caches until the process ends, which the leak checker
// of a sanitizer build would report as leaks; only that library's are let pass.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUILLO_LEAK_CHECKED
#endif
#elif defined(__SANITIZE_ADDRESS__)
#define QUILLO_LEAK_CHECKED
#endif
#ifdef QUILLO_LEAK_CHECKED
// LeakSanitizer looks this function up by its exact name, hence the C linkage and the reserved
// identifier.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif

namespace quillo {
namespace {

// Where a missing family comes from, so the error can say what to install.
std::string debianPackage(const std::string& family) {
    if (family == "Carlito") return "fonts-crosextra-carlito";
    if (family == "Caladea") return "fonts-crosextra-caladea";
    // A prefix test: "TeX Gyre Heros" and its sister families come from one package.
    if (family.rfind("TeX Gyre", 0) == 0) return "fonts-texgyre";
    return "the package that provides it";
}

// fontconfig always answers with some font, so the match only counts when one of its
// family names is the one asked for.
std::string findFontFile(const FontSpec& wanted) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(wanted.family.c_str()));
    if (!wanted.style.empty()) FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>(wanted.style.c_str()));
    // Both substitutions have to run before FcFontMatch, which expects a pattern completed by the
    // configuration and the defaults.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);

    std::string file;
    if (match) {
        // A font can carry several family names, so the loop tries index after index. Only the
        // family is compared; the style just steers the match.
        bool sameFamily = false;
        FcChar8* value = nullptr;
        for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &value) == FcResultMatch; ++i)
            if (strcasecmp(reinterpret_cast<const char*>(value), wanted.family.c_str()) == 0) sameFamily = true;
        // The string belongs to `match`, so it is copied into `file` before the pattern is
        // destroyed.
        if (sameFamily && FcPatternGetString(match, FC_FILE, 0, &value) == FcResultMatch)
            file = reinterpret_cast<const char*>(value);
        FcPatternDestroy(match);
    }
    if (file.empty())
        throw GameError("the font '" + wanted.name + "' needs the family '" + wanted.family + "' (" + wanted.style +
                        "), which is not installed; install " + debianPackage(wanted.family));
    return file;
}

}  // namespace

std::shared_ptr<FontSet> FontSet::load(const std::string& fontsJsonPath) {
    std::ifstream in(fontsJsonPath);
    if (!in) throw GameError(fontsJsonPath + ": cannot be read");
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        throw GameError(fontsJsonPath + ": not valid JSON (" + std::string(e.what()) + ")");
    }
    if (!j.is_object()) throw GameError(fontsJsonPath + ": expected an object of fonts by name");
    if (!FcInit()) throw GameError("fontconfig could not be started");

    auto set = std::make_shared<FontSet>();
    for (const auto& [name, entry] : j.items()) {
        FontSpec font;
        font.name = name;
        try {
            // `family` and `size` are required and at() throws without them, while a missing
            // `style` becomes "Regular". The catch adds the font's name to the message.
            font.family = entry.at("family").get<std::string>();
            font.style = entry.value("style", std::string("Regular"));
            font.size = entry.at("size").get<int>();
        } catch (const nlohmann::json::exception& e) {
            throw GameError(fontsJsonPath + ": font '" + name + "': " + e.what());
        }
        if (font.size <= 0) throw GameError(fontsJsonPath + ": font '" + name + "': size must be positive");
        font.file = findFontFile(font);
        set->specs_.emplace(name, std::move(font));
    }
    return set;
}

FontSet::~FontSet() {
    for (auto& [key, font] : open_) TTF_CloseFont(font);
}

const FontSpec& FontSet::spec(const std::string& name) const {
    const auto it = specs_.find(name);
    if (it == specs_.end()) throw GameError("there is no font named '" + name + "' in fonts.json");
    return it->second;
}

double FontSet::textWidth(const std::string& text, const std::string& font) {
    std::string key = font + '\n' + text;
    if (const auto it = widths_.find(key); it != widths_.end()) return it->second;
    // Measured at scale 1, so the width is in room units whatever the window size. The font is
    // opened even for empty text, which gives 0, so an unknown name throws either way.
    TTF_Font* f = open(font, 1.0);
    int w = 0, h = 0;
    if (!text.empty() && TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0)
        throw GameError("cannot measure text in font '" + font + "': " + TTF_GetError());
    if (widths_.size() >= 4096) widths_.clear();  // texts that change (counters) must not pile up
    widths_.emplace(std::move(key), w);
    return w;
}

void FontSet::openAll() {
    // The scale matches the one in textWidth(), so both arrive at the same cache keys.
    for (const auto& [name, spec] : specs_) open(name, 1.0);
}

// A returned font stays valid only until a later call empties the cache, so use it at once and
// don't keep the pointer.
TTF_Font* FontSet::open(const std::string& font, double scale) {
    const FontSpec& s = spec(font);
    // Rounded to whole pixels: size 12 at scale 1.5 opens 18, and at 1.04 it gives 12.48 and
    // shares the font opened at 12. The floor of 1 keeps tiny scales from asking for size 0.
    const int pixels = std::max(1, static_cast<int>(std::lround(s.size * scale)));
    const std::string key = font + '@' + std::to_string(pixels);
    if (const auto it = open_.find(key); it != open_.end()) return it->second;

    if (!TTF_WasInit() && TTF_Init() != 0) throw GameError(std::string("SDL_ttf could not be started: ") + TTF_GetError());
    // Resizing a window asks for many sizes; the ones in use now are soon opened again.
    if (open_.size() >= 32) {
        for (auto& [k, f] : open_) TTF_CloseFont(f);
        open_.clear();
    }
    TTF_Font* f = TTF_OpenFont(s.file.c_str(), pixels);
    if (!f) throw GameError("cannot open the font '" + font + "' (" + s.file + "): " + TTF_GetError());
    open_.emplace(key, f);
    return f;
}

}  // namespace quillo
