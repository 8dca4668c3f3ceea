/*
 * Builds the sprite set from the JSON manifests in one folder. load gathers and sorts the manifest
 * paths, then loadManifest turns each entry into a definition, checks it and hands it to add,
 * which gives out ids in order of arrival. Faults found deep in an entry, by the JSON library or
 * by shapeOf, are caught once per entry and thrown again with the manifest and sprite named.
 */
#include "engine/sprite.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/error.hpp"

namespace quillo {
namespace {

using nlohmann::json;

Vec2 pointOf(const json& j) { return {j.at(0).get<double>(), j.at(1).get<double>()}; }

// Needs the definition's size and origin already filled in, because a rect without a box covers
// the whole picture.
Shape shapeOf(const json& entry, const SpriteDef& def) {
    Shape s;
    const json shape = entry.value("shape", json::object());
    const std::string type = shape.value("type", "rect");
    if (type == "rect") {
        s.type = Shape::Type::Rect;
        if (shape.contains("box")) {
            const json& b = shape.at("box");
            s.left = b.at(0).get<double>();
            s.top = b.at(1).get<double>();
            s.right = b.at(2).get<double>();
            s.bottom = b.at(3).get<double>();
        } else {
            // Width 40 with originX 10 gives left -10 and right 30.
            s.left = -def.originX;
            s.top = -def.originY;
            s.right = def.width - def.originX;
            s.bottom = def.height - def.originY;
        }
    } else if (type == "circle") {
        s.type = Shape::Type::Circle;
        s.centre = pointOf(shape.at("centre"));
        s.radius = shape.at("radius").get<double>();
    } else if (type == "polygon") {
        s.type = Shape::Type::Polygon;
        for (const json& p : shape.at("points")) s.points.push_back(pointOf(p));
        // The upper bound is the capacity of a placed shape, so PlacedShape::place drops no points
        // of a loaded polygon.
        if (s.points.size() < 3 || s.points.size() > static_cast<size_t>(PlacedShape::kMaxPoints))
            throw GameError("a polygon needs 3 to 16 points");
    } else if (type == "none") {
        s.type = Shape::Type::None;
    } else {
        throw GameError("unknown shape type '" + type + "'");
    }
    return s;
}

}  // namespace

SpriteSet SpriteSet::load(const std::string& artFolder) {
    std::vector<std::filesystem::path> manifests;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(artFolder, ec))
        if (entry.path().extension() == ".json") manifests.push_back(entry.path());
    if (ec) throw GameError(artFolder + ": cannot be read");
    // Directory order is unspecified; sorting keeps the ids of the same files equal from run to
    // run.
    std::sort(manifests.begin(), manifests.end());
    SpriteSet set;
    for (const auto& m : manifests) set.loadManifest(m.string());
    return set;
}

void SpriteSet::loadManifest(const std::string& manifestPath) {
    std::ifstream in(manifestPath);
    if (!in) throw GameError(manifestPath + ": cannot be read");
    json manifest;
    try {
        manifest = json::parse(in);
    } catch (const json::exception& e) {
        throw GameError(manifestPath + ": not valid JSON: " + e.what());
    }
    const std::filesystem::path folder = std::filesystem::path(manifestPath).parent_path();
    // Sprites are added one at a time, so a fault leaves the earlier ones of this manifest in the
    // set.
    for (const auto& [name, entry] : manifest.items()) {
        try {
            SpriteDef def;
            def.name = name;
            def.file = (folder / entry.at("file").get<std::string>()).string();
            def.width = entry.at("size").at(0).get<double>();
            def.height = entry.at("size").at(1).get<double>();
            const Vec2 origin = pointOf(entry.at("origin"));
            def.originX = origin.x;
            def.originY = origin.y;
            def.shape = shapeOf(entry, def);
            if (!std::filesystem::exists(def.file)) throw GameError("its file " + def.file + " does not exist");
            if (find(name) != kNoSprite) throw GameError("it is named in another manifest too");
            add(std::move(def));
        } catch (const json::exception& e) {
            throw GameError(manifestPath + ": sprite '" + name + "': " + e.what());
        } catch (const GameError& e) {
            throw GameError(manifestPath + ": sprite '" + name + "': " + e.what());
        }
    }
}

SpriteId SpriteSet::add(SpriteDef def) {
    const SpriteId id = static_cast<SpriteId>(sprites_.size());
    // The name is read before the definition is moved away. Adding a name again points it at the
    // new sprite, while the old one stays reachable by its id.
    byName_[def.name] = id;
    sprites_.push_back(std::move(def));
    return id;
}

SpriteId SpriteSet::find(const std::string& name) const {
    const auto it = byName_.find(name);
    return it == byName_.end() ? kNoSprite : it->second;
}

}  // namespace quillo
