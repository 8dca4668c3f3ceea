#include "app/dump.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

namespace quillo {
namespace {

using Json = nlohmann::ordered_json;

// Writes the line straight into one buffer, in the form the JSON library writes: no spaces, its
// own shortest form of a number, its escapes for text.
constexpr bool plainChar(char c) { return c >= 0x20 && c <= 0x7e && c != '"' && c != '\\'; }

constexpr std::array<bool, 256> kPlain = [] {
    std::array<bool, 256> t{};
    for (int c = 0; c < 256; ++c) t[static_cast<size_t>(c)] = plainChar(static_cast<char>(c));
    return t;
}();

// A name written in this file, checked while compiling to need no escapes.
struct Name {
    std::string_view text;
    template <size_t N>
    consteval Name(const char (&s)[N]) : text(s, N - 1) {
        for (const char c : text)
            if (!plainChar(c)) throw "a key of the dump needs no escapes";
    }
};

class Line {
public:
    Line() : out_(32 * 1024, '\0') {}  // a busy room's line, so that it seldom grows
    std::string take() {
        out_.resize(size_);
        return std::move(out_);
    }

    // Whole numbers are written without a fraction, so counters read as counters.
    void number(double v) {
        if (std::isfinite(v) && v == std::floor(v) && std::abs(v) < 9.0e15) return whole(static_cast<long long>(v));
        if (!std::isfinite(v)) return raw("null");
        char* at = room(64);
        size_ = static_cast<size_t>(nlohmann::detail::to_chars(at, at + 64, v) - out_.data());
    }
    void whole(long long v) {
        char* at = room(24);
        size_ = static_cast<size_t>(std::to_chars(at, at + 24, v).ptr - out_.data());
    }
    // Store texts are kept as read, so they need not be UTF-8: a byte that is not is written as U+FFFD.
    void text(std::string_view s) {
        if (!plain(s)) return raw(Json(std::string(s)).dump(-1, ' ', false, Json::error_handler_t::replace));
        char* at = room(s.size() + 2);
        *at++ = '"';
        at = std::copy(s.begin(), s.end(), at);
        *at = '"';
        size_ += s.size() + 2;
    }
    void boolean(bool b) { raw(b ? "true" : "false"); }
    void raw(std::string_view s) {
        std::copy(s.begin(), s.end(), room(s.size()));
        size_ += s.size();
    }

    // Containers: a comma goes before every item but the first.
    void open(char c) {
        item();
        put(c);
        first_ = true;
    }
    void close(char c) {
        put(c);
        first_ = false;
    }
    // A key of the dump's own, known plain.
    void key(Name k) { plainKey(k.text); }
    // A key from a table of names.
    void anyKey(std::string_view k) {
        if (plain(k))
            return plainKey(k);
        item();
        text(k);
        put(':');
        first_ = true;
    }
    void item() {
        if (!first_) put(',');
        first_ = false;
    }

private:
    void plainKey(std::string_view k) {
        char* at = room(k.size() + 4);
        const char* start = at;
        if (!first_) *at++ = ',';
        *at++ = '"';
        at = std::copy(k.begin(), k.end(), at);
        *at++ = '"';
        *at++ = ':';
        size_ += static_cast<size_t>(at - start);
        first_ = true;  // the value that follows takes no comma
    }
    // Text the JSON library writes as it stands, between quotes.
    static bool plain(std::string_view s) {
        for (const char c : s)
            if (!kPlain[static_cast<unsigned char>(c)]) return false;
        return true;
    }
    void put(char c) {
        *room(1) = c;
        ++size_;
    }
    // Where the next `n` characters go.
    char* room(size_t n) {
        if (size_ + n > out_.size()) out_.resize(std::max(2 * out_.size(), size_ + n));
        return out_.data() + size_;
    }
    std::string out_;  // written up to size_
    size_t size_ = 0;
    bool first_ = true;
};

// Fields of an object in one call each, each value after its key.
struct Writer {
    Line& l;
    void number(Name k, double v) { l.key(k), l.item(), l.number(v); }
    void whole(Name k, long long v) { l.key(k), l.item(), l.whole(v); }
    void text(Name k, std::string_view v) { l.key(k), l.item(), l.text(v); }
    void boolean(Name k, bool v) { l.key(k), l.item(), l.boolean(v); }
    void value(std::string_view k, const Value& v) {
        l.anyKey(k);
        l.item();
        switch (v.type) {
            case Value::Type::Number: l.number(v.number); break;
            case Value::Type::Ref: l.whole(static_cast<long long>(v.ref)); break;
            case Value::Type::Text: l.text(v.text); break;
        }
    }
    void colour(Name k, Colour c) {
        l.key(k);
        l.open('[');
        for (int part : {int(c.r), int(c.g), int(c.b)}) l.item(), l.whole(part);
        l.close(']');
    }
};

void entity(Line& l, const World& world, const Entity& e) {
    Writer w{l};
    l.open('{');
    w.whole("id", static_cast<long long>(e.id()));
    w.text("kind", e.kind().name);
    w.number("x", e.x());
    w.number("y", e.y());
    w.number("hspeed", e.hspeed());
    w.number("vspeed", e.vspeed());
    w.number("gravity", e.gravity());
    w.number("gravity_direction", e.gravityDirection);
    if (e.sprite() == kNoSprite) {
        l.key("sprite");
        l.item();
        l.raw("null");
    } else {
        w.text("sprite", world.sprites().get(e.sprite()).name);
    }
    w.number("angle", e.angle());
    l.key("timers");
    l.open('[');
    for (int k = 0; k < 4; ++k) l.item(), l.whole(e.timer(k));
    l.close(']');
    l.key("vars");
    l.open('{');
    if (const KindVars* v = e.rawVars())
        for (const VarField& f : e.kind().vars.fields) w.value(f.name, f.get(*v));
    l.close('}');
    l.close('}');
}

void draw(Line& l, World& world, const DrawRecord& r) {
    Writer w{l};
    l.open('{');
    switch (r.type) {
        case DrawRecord::Type::Sprite:
            w.text("type", "sprite");
            w.text("sprite", world.sprites().get(r.sprite).name);
            w.number("x", r.x);
            w.number("y", r.y);
            w.number("angle", r.angle);
            w.number("xscale", r.xscale);
            w.number("yscale", r.yscale);
            break;
        case DrawRecord::Type::Text:
            w.text("type", "text");
            w.text("text", world.draw().string(r.text));
            w.number("x", r.x);
            w.number("y", r.y);
            w.text("font", world.draw().string(r.font));
            break;
        case DrawRecord::Type::Line:
            w.text("type", "line");
            w.number("x", r.x);
            w.number("y", r.y);
            w.number("x2", r.x2);
            w.number("y2", r.y2);
            w.number("width", r.width);
            if (r.gradient) w.colour("colour2", r.colour2);
            break;
        case DrawRecord::Type::Rect:
            w.text("type", "rect");
            w.number("x", r.x);
            w.number("y", r.y);
            w.number("x2", r.x2);
            w.number("y2", r.y2);
            w.boolean("filled", r.filled);
            break;
        case DrawRecord::Type::Circle:
            w.text("type", "circle");
            w.number("x", r.x);
            w.number("y", r.y);
            w.number("radius", r.radius);
            w.boolean("filled", r.filled);
            if (!r.filled) w.number("width", r.width);
            break;
    }
    w.colour("colour", r.colour);
    w.number("alpha", r.alpha);
    l.close('}');
}

}  // namespace

std::string dumpState(Game& game, bool draws) {
    World& world = game.world;
    Line l;
    Writer w{l};
    l.open('{');
    w.whole("frame", world.frame());
    w.text("room", world.room().name);
    w.number("speed", world.speed());
    l.key("globals");
    l.open('{');
    for (const Store::Field& f : Store::fields()) w.value(f.name, f.get(game.store, f.chapter, f.level));
    l.close('}');
    l.key("entities");
    l.open('[');
    for (const auto& e : world.entities())
        if (e->alive()) entity(l, world, *e);
    l.close(']');
    l.key("sounds");
    l.open('[');
    for (const SoundCall& c : world.sound().take()) {
        l.open('{');
        w.text("name", c.name);
        w.text("op", c.op);
        if (c.volume >= 0) w.number("volume", c.volume);
        l.close('}');
    }
    l.close(']');
    if (draws) {
        l.key("draws");
        l.open('[');
        for (const DrawRecord& r : world.draw().records()) draw(l, world, r);
        l.close(']');
    }
    l.close('}');
    return l.take();
}

}  // namespace quillo
