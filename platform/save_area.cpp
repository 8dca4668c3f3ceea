/*
 * Turns either source of a save folder into a usable path and raises any failure as GameError.
 */
#include "platform/save_area.hpp"

#include <SDL.h>

#include <filesystem>
#include <system_error>

#include "engine/error.hpp"

namespace quillo {

std::string saveAreaPath(const std::string& overrideDir) {
    if (!overrideDir.empty()) {
        std::error_code ec;
        // A folder that already exists leaves `ec` clear.
        std::filesystem::create_directories(overrideDir, ec);
        if (ec) throw GameError("the save folder " + shown(overrideDir) + " cannot be made: " + ec.message());
        return overrideDir.back() == '/' ? overrideDir : overrideDir + '/';
    }
    char* path = SDL_GetPrefPath("QuilloGames", "Quillo");
    if (!path) throw GameError(std::string("no folder for the save file: ") + SDL_GetError());
    std::string result = path;
    // SDL hands this buffer over, so it is freed after the copy.
    SDL_free(path);
    return result;
}

}  // namespace quillo
