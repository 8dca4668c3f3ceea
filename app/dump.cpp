#include "app/dump.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

namespace quillo {
namespace {

using Json = nlohmann::ordered_json;

// Whole numbers are written without a fraction, so counters read as counters.
Json number(double v) {
    if (std::isfinite(v) && v == std::floor(v) && std::abs(v) < 9.0e15) return static_cast<long long>(v);
    return v;
}

Json value(const Value& v) {
    switch (v.type) {
        case Value::Type::Number: return number(v.number);
        case Value::Type::Ref: return static_cast<long long>(v.ref);
        case Value::Type::Text: return v.text;
    }
    return nullptr;
}

Json colour(Colour c) { return Json::array({c.r, c.g, c.b}); }

Json entity(const World& world, const Entity& e) {
    Json j;
    j["id"] = e.id();
    j["kind"] = e.kind().name;
    j["x"] = number(e.x());
    j["y"] = number(e.y());
    j["hspeed"] = number(e.hspeed());
    j["vspeed"] = number(e.vspeed());
    j["gravity"] = number(e.gravity);
    j["gravity_direction"] = number(e.gravityDirection);
    j["sprite"] = e.sprite() == kNoSprite ? Json(nullptr) : Json(world.sprites().get(e.sprite()).name);
    j["angle"] = number(e.angle());
    j["timers"] = Json::array({e.timer(0), e.timer(1), e.timer(2), e.timer(3)});
    Json vars = Json::object();
    if (const KindVars* v = e.rawVars())
        for (const VarField& f : e.kind().vars.fields) vars[f.name] = value(f.get(*v));
    j["vars"] = vars;
    return j;
}

Json draw(World& world, const DrawRecord& r) {
    Json j;
    switch (r.type) {
        case DrawRecord::Type::Sprite:
            j["type"] = "sprite";
            j["sprite"] = world.sprites().get(r.sprite).name;
            j["x"] = number(r.x);
            j["y"] = number(r.y);
            j["angle"] = number(r.angle);
            j["xscale"] = number(r.xscale);
            j["yscale"] = number(r.yscale);
            break;
        case DrawRecord::Type::Text:
            j["type"] = "text";
            j["text"] = world.draw().string(r.text);
            j["x"] = number(r.x);
            j["y"] = number(r.y);
            j["font"] = world.draw().string(r.font);
            break;
        case DrawRecord::Type::Line:
            j["type"] = "line";
            j["x"] = number(r.x);
            j["y"] = number(r.y);
            j["x2"] = number(r.x2);
            j["y2"] = number(r.y2);
            j["width"] = number(r.width);
            if (r.gradient) j["colour2"] = colour(r.colour2);
            break;
        case DrawRecord::Type::Rect:
            j["type"] = "rect";
            j["x"] = number(r.x);
            j["y"] = number(r.y);
            j["x2"] = number(r.x2);
            j["y2"] = number(r.y2);
            j["filled"] = r.filled;
            break;
        case DrawRecord::Type::Circle:
            j["type"] = "circle";
            j["x"] = number(r.x);
            j["y"] = number(r.y);
            j["radius"] = number(r.radius);
            j["filled"] = r.filled;
            if (!r.filled) j["width"] = number(r.width);
            break;
    }
    j["colour"] = colour(r.colour);
    j["alpha"] = number(r.alpha);
    return j;
}

}  // namespace

std::string dumpState(Game& game, bool draws) {
    World& w = game.world;
    Json j;
    j["frame"] = w.frame();
    j["room"] = w.room().name;
    j["speed"] = number(w.speed());
    Json globals = Json::object();
    for (const Store::Field& f : Store::fields()) globals[f.name] = value(f.get(game.store, f.chapter, f.level));
    j["globals"] = globals;
    Json entities = Json::array();
    for (const auto& e : w.entities())
        if (e->alive()) entities.push_back(entity(w, *e));
    j["entities"] = entities;
    Json sounds = Json::array();
    for (const SoundCall& c : w.sound().take()) {
        Json s;
        s["name"] = c.name;
        s["op"] = c.op;
        if (c.volume >= 0) s["volume"] = number(c.volume);
        sounds.push_back(s);
    }
    j["sounds"] = sounds;
    if (draws) {
        Json list = Json::array();
        for (const DrawRecord& r : w.draw().records()) list.push_back(draw(w, r));
        j["draws"] = list;
    }
    // Store texts are kept as read, so they need not be UTF-8: a byte that is not is written as U+FFFD.
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace quillo
