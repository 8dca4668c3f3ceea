/*
 * Shows the settings as a card of rows and changes them in place. rows pairs each label with a
 * pointer into g.settings, and controls lays out the buttons from those rows. Hit testing, acting
 * and drawing share that one list, so a control's index means the same in each. A press records
 * the index for the pressed look, a release acts on the control then under the pointer, and act
 * changes the value, saves it and plays the click. The gear buttons create the card when none
 * exists.
 */
#include "menus/settings_card.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "menus/names.hpp"
#include "player/names.hpp"
#include "state/game.hpp"
#include "state/names.hpp"
#include "state/save_file.hpp"
#include "state/settings.hpp"

namespace quillo {
namespace {

constexpr Colour kBone{244, 241, 234};
constexpr Colour kInk{31, 36, 56};
constexpr double kFirstRow = 84, kRowStep = 40;
constexpr double kDoneX = 64, kDoneY = 344;

struct Row {
    const char* label;
    int* volume;  // a volume row, or a switch row:
    bool* flag;
};

// The pointers lead into s, so writing through a row changes the settings themselves, and the rows
// must not outlive s. Each row sets exactly one of volume and flag, and the other functions tell
// the two sorts apart by testing volume.
std::vector<Row> rows(Settings& s) {
    return {{"Music", &s.musicVolume, nullptr},      {"Effects", &s.effectsVolume, nullptr},
            {"Level music", nullptr, &s.levelMusic}, {"Fullscreen", nullptr, &s.fullscreen},
            {"Reduced motion", nullptr, &s.reducedMotion}, {"Touch layout", nullptr, &s.touchLayout}};
}

// The card's controls, numbered: each volume row has minus and plus, each switch row one switch,
// and Done comes last.
struct Control {
    int row = -1;
    int by = 0;  // a volume step: -kVolumeStep or +kVolumeStep; 0 for a switch
    double x = 0, y = 0, w = 0, h = 0;  // from the card's top left corner
};

// Row i stands at 84 + 40 * i, so Music is at 84 and Touch layout at 284. Two volume rows and four
// switch rows give indexes 0 to 3 for minus and plus, 4 to 7 for the switches and 8 for Done. The
// card's drawing relies on Done being last.
std::vector<Control> controls(Settings& s) {
    std::vector<Control> out;
    const std::vector<Row> all = rows(s);
    for (int i = 0; i < int(all.size()); ++i) {
        const double y = kFirstRow + i * kRowStep;
        if (all[size_t(i)].volume) {
            out.push_back({i, -kVolumeStep, 176, y, 28, 28});
            out.push_back({i, +kVolumeStep, 262, y, 28, 28});
        } else {
            // Two higher and four taller than a volume button, so both share a middle line; the
            // right edges of plus and switch meet at 290.
            out.push_back({i, 0, 258, y - 2, 32, 32});
        }
    }
    out.push_back({-1, 0, kDoneX, kDoneY, 192, 40});
    return out;
}

// Left and top edges count as inside, right and bottom edges do not: the first minus takes x from
// 176 up to but not including 204. Gives -1 when no control is hit.
int controlAt(Game& g, const Entity& card, double x, double y) {
    const std::vector<Control> all = controls(g.settings);
    for (int i = 0; i < int(all.size()); ++i) {
        const Control& c = all[size_t(i)];
        const double left = card.x() + c.x, top = card.y() + c.y;
        if (x >= left && x < left + c.w && y >= top && y < top + c.h) return i;
    }
    return -1;
}

// The card stands in the middle of what the view shows, wherever that is.
void centre(Game& g, Entity& card) {
    const ViewRect v = g.world.viewRect();
    card.setPosition(v.x + (v.w - kCardWidth) / 2, v.y + (v.h - kCardHeight) / 2);
}

void close(Game& g, Entity& card) { g.world.destroy(card); }

// Each change is saved at once: a card that goes with its room (a level restarting under it) loses nothing.
void act(Game& g, Entity& card, const Control& c) {
    if (c.row < 0) {
        g.sound().play(sounds::menuclick_sfx);
        close(g, card);
        return;
    }
    // The copied row still points into g.settings. The clamp below holds a volume at 0 or 100 when
    // a step would pass that end.
    Row row = rows(g.settings)[size_t(c.row)];
    if (row.volume) {
        *row.volume = std::clamp(*row.volume + c.by, 0, 100);
        applySoundLevels(g);
    } else {
        *row.flag = !*row.flag;
    }
    saveSettings(g.settings, g.options.saveDir);
    // After the change, so that a new effects level is heard at once.
    g.sound().play(sounds::menuclick_sfx);
}

void centredText(Canvas& draw, double x, double y, const std::string& text) {
    draw.text(x - draw.textWidth(text) / 2, y, text);
}

Kind gearButton(const KindName& name, const ButtonLook& look) {
    Kind k(name);
    k.sprite = look.up;
    k.depth = -102;
    k.pressedOver[kLeft] = [look](Game&, Entity& e) { e.setSprite(look.lit); };
    // Without this, a press dragged off the button would leave the lit picture up.
    k.pointerLeave = [look](Game&, Entity& e) { e.setSprite(look.up); };
    k.releasedOver[kLeft] = [look](Game& g, Entity& e) {
        g.sound().play(sounds::menuclick_sfx);
        e.setSprite(look.up);
        // The card is made at 0, 0 and centred at once, so its place does not wait for its first
        // step.
        if (!g.world.exists(kinds::settings)) centre(g, g.world.create(kinds::settings, 0, 0));
    };
    return k;
}

}  // namespace

Kind settingsCardKind() {
    Kind k(kinds::settings);
    k.sprite = sprites::settingscard_s;
    k.depth = -1000;  // over dialogs and panels
    k.modal = true;
    k.vars = VarTable::of<SettingsCardVars>().field("pressed", &SettingsCardVars::pressed);
    k.step = centre;
    k.pressedAnywhere[kLeft] = [](Game& g, Entity& e, SettingsCardVars& v) {
        v.pressed = controlAt(g, e, g.world.pointerX(), g.world.pointerY());
    };
    k.releasedAnywhere[kLeft] = [](Game& g, Entity& e, SettingsCardVars& v) {
        // Cleared before act, which may destroy the card.
        v.pressed = -1;
        const int at = controlAt(g, e, g.world.pointerX(), g.world.pointerY());
        if (at >= 0) act(g, e, controls(g.settings)[size_t(at)]);
    };
    k.keyPressed[static_cast<size_t>(Key::Backspace)] = close;
    k.draw = [](Game& g, Entity& e, SettingsCardVars& v) {
        Canvas& draw = g.draw();
        draw.self(e);
        const double x = e.x(), y = e.y();
        draw.setFont(fonts::cardheading);
        draw.setColour(kInk);
        centredText(draw, x + kCardWidth / 2, y + 28, "SETTINGS");
        draw.setFont(fonts::card);
        const std::vector<Row> all = rows(g.settings);
        const std::vector<Control> cs = controls(g.settings);
        const int pressed = v.pressed;
        for (size_t i = 0; i < all.size(); ++i) {
            draw.setColour(kBone);
            draw.text(x + 30, y + kFirstRow + i * kRowStep + 4, all[i].label);
            // 233 is the middle of the gap between minus, which ends at 204, and plus, which
            // starts at 262.
            if (all[i].volume) centredText(draw, x + 233, y + kFirstRow + i * kRowStep + 4, std::to_string(*all[i].volume));
        }
        for (size_t i = 0; i < cs.size(); ++i) {
            const Control& c = cs[i];
            const bool down = int(i) == pressed;
            const SpriteName* look;
            // Done is tested first: its by is 0 like a switch's, and its row of -1 cannot index
            // all. A switch shows its setting and has no pressed look.
            if (c.row < 0) look = down ? &sprites::done_si : &sprites::done_s;
            else if (c.by < 0) look = down ? &sprites::minus_si : &sprites::minus_s;
            else if (c.by > 0) look = down ? &sprites::plus_si : &sprites::plus_s;
            else look = *all[size_t(c.row)].flag ? &sprites::rewardswitchON_s : &sprites::rewardswitchOFF_s;
            draw.sprite(*look, x + c.x, y + c.y);
        }
        draw.setColour(kInk);
        centredText(draw, x + kDoneX + 96, y + kDoneY + (pressed == int(cs.size()) - 1 ? 11 : 8), "DONE");
        draw.setFont(fonts::calibri);
        draw.setColour(kBone);
        draw.setAlpha(0.75);
        // The note stands at 84 + 5 * 40 + 30 = 314, between the last row at 284 and Done at 344.
        centredText(draw, x + kCardWidth / 2, y + kFirstRow + 5 * kRowStep + 30, "The touch layout changes when the game starts next.");
        draw.resetColour();
    };
    return k;
}

Kind settingsGearKind() { return gearButton(kinds::settingsgear, {sprites::gear_s, sprites::gear_si}); }
Kind pauseSettingsKind() { return gearButton(kinds::pausesettings, {sprites::gearsmall_s, sprites::gearsmall_si}); }

}  // namespace quillo
