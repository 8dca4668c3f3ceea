// The sprite manifest: every picture's SVG file, size, origin and collision shape.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/shape.hpp"

namespace quillo {

struct SpriteDef {
    std::string name;
    std::string file;     // path of the SVG file, absolute after loading
    double width = 0;     // room units
    double height = 0;
    double originX = 0;   // where the entity's position stands inside the picture
    double originY = 0;
    Shape shape;          // relative to the origin, unrotated and unscaled
};

using SpriteId = int;  // index into SpriteSet; -1 for none
inline constexpr SpriteId kNoSprite = -1;

class SpriteSet {
public:
    // Reads every manifest (*.json) in the art folder, in name order; each subsystem keeps its own.
    // Throws GameError naming the file and sprite on any fault, a sprite named twice included.
    static SpriteSet load(const std::string& artFolder);
    void loadManifest(const std::string& manifestPath);

    SpriteId add(SpriteDef def);
    SpriteId find(const std::string& name) const;  // kNoSprite when unknown
    const SpriteDef& get(SpriteId id) const { return sprites_[static_cast<size_t>(id)]; }
    const std::vector<SpriteDef>& all() const { return sprites_; }

private:
    std::vector<SpriteDef> sprites_;
    std::unordered_map<std::string, SpriteId> byName_;
};

}  // namespace quillo
