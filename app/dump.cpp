#include "app/dump.hpp"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

namespace quillo {
namespace {

using Json = nlohmann::ordered_json;

// Writes the line straight into one string, in the form the JSON library writes: no spaces, its
// own shortest form of a number, its escapes for text.
class Line {
public:
    Line() { out_.reserve(64 * 1024); }  // a busy room's line, so that it is seldom copied while it grows
    std::string take() { return std::move(out_); }

    // Whole numbers are written without a fraction, so counters read as counters.
    void number(double v) {
        if (std::isfinite(v) && v == std::floor(v) && std::abs(v) < 9.0e15) return whole(static_cast<long long>(v));
        if (!std::isfinite(v)) return raw("null");
        char buffer[64];
        raw(std::string_view(buffer, static_cast<size_t>(nlohmann::detail::to_chars(buffer, buffer + sizeof buffer, v) - buffer)));
    }
    void whole(long long v) {
        char buffer[24];
        raw(std::string_view(buffer, static_cast<size_t>(std::to_chars(buffer, buffer + sizeof buffer, v).ptr - buffer)));
    }
    // Store texts are kept as read, so they need not be UTF-8: a byte that is not is written as U+FFFD.
    void text(std::string_view s) {
        for (const char c : s)
            if (c < 0x20 || c > 0x7e || c == '"' || c == '\\')
                return raw(Json(std::string(s)).dump(-1, ' ', false, Json::error_handler_t::replace));
        const size_t at = out_.size();
        out_.resize(at + s.size() + 2);
        out_[at] = '"';
        s.copy(out_.data() + at + 1, s.size());
        out_[at + s.size() + 1] = '"';
    }
    void boolean(bool b) { raw(b ? "true" : "false"); }
    void raw(std::string_view s) { out_ += s; }

    // Containers: a comma goes before every item but the first.
    void open(char c) {
        item();
        out_ += c;
        first_ = true;
    }
    void close(char c) {
        out_ += c;
        first_ = false;
    }
    void key(std::string_view k) {
        item();
        text(k);
        out_ += ':';
        first_ = true;  // the value that follows takes no comma
    }
    void item() {
        if (!first_) out_ += ',';
        first_ = false;
    }

private:
    std::string out_;
    bool first_ = true;
};

// Fields of an object in one call each, each value after its key.
struct Writer {
    Line& l;
    void number(std::string_view k, double v) { l.key(k), l.item(), l.number(v); }
    void whole(std::string_view k, long long v) { l.key(k), l.item(), l.whole(v); }
    void text(std::string_view k, std::string_view v) { l.key(k), l.item(), l.text(v); }
    void boolean(std::string_view k, bool v) { l.key(k), l.item(), l.boolean(v); }
    void value(std::string_view k, const Value& v) {
        l.key(k);
        l.item();
        switch (v.type) {
            case Value::Type::Number: l.number(v.number); break;
            case Value::Type::Ref: l.whole(static_cast<long long>(v.ref)); break;
            case Value::Type::Text: l.text(v.text); break;
        }
    }
    void colour(std::string_view k, Colour c) {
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
    w.number("gravity", e.gravity);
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
