// The game's fonts by the names the game gives them (`calibri`, `gothic_large`, `creditsss`),
// mapped in rooms/fonts.json to installed families and sizes and found through fontconfig.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

struct _TTF_Font;

namespace quillo {

struct FontSpec {
    std::string name;    // the game's name
    std::string family;  // fontconfig family, e.g. "Carlito"
    std::string style;   // fontconfig style, e.g. "Regular", "Bold"
    int size = 12;       // pixel size at one screen unit per room unit
    std::string file;    // resolved font file
};

class FontSet {
public:
    // Reads fonts.json and finds every font file. Throws GameError naming a font that is not installed.
    static std::shared_ptr<FontSet> load(const std::string& fontsJsonPath);
    ~FontSet();

    const FontSpec& spec(const std::string& name) const;  // throws GameError for an unknown name
    bool has(const std::string& name) const { return specs_.count(name) != 0; }
    // Width of one line of text in room units, measured with the real font.
    double textWidth(const std::string& text, const std::string& font);
    // Opens every font at its own size, so that measuring opens nothing later: sets owned by
    // different threads can then measure at the same time.
    void openAll();
    // The font opened at `scale` times its size (cached). Owned by the set.
    _TTF_Font* open(const std::string& font, double scale);

private:
    std::unordered_map<std::string, FontSpec> specs_;
    std::unordered_map<std::string, _TTF_Font*> open_;  // key: name + '@' + pixel size
    std::unordered_map<std::string, double> widths_;    // key: font + '\n' + text; the same texts come every frame
};

}  // namespace quillo
