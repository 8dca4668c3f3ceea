// The floor the game's start-up and idling are measured against: only the platform work the game
// cannot avoid, with none of the game.
//   floor ROOMS_DIR SOUNDS_DIR --headless             fonts, the sprite manifest, the sounds
//   floor ROOMS_DIR SOUNDS_DIR [SPRITE...]            also SDL, a window and its renderer, the named
//                                                     SVGs drawn, one present
//   floor ROOMS_DIR SOUNDS_DIR --idle SECONDS         a window presenting an empty frame 60 times a second
#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cstring>
#include <iostream>
#include <string>
#include <thread>

#include "engine/sprite.hpp"
#include "platform/sdl/fonts.hpp"
#include "platform/headless/headless_audio.hpp"

namespace {

struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    Window() {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw std::runtime_error(SDL_GetError());
        window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 800, 600,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window) throw std::runtime_error(SDL_GetError());
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer) throw std::runtime_error(SDL_GetError());
    }
    ~Window() {
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
        SDL_Quit();
    }
};

}  // namespace

int main(int argc, char** argv) try {
    if (argc < 3) {
        std::cerr << "usage: floor ROOMS_DIR SOUNDS_DIR [--headless | --idle SECONDS | SPRITE...]\n";
        return 2;
    }
    const std::string rooms = argv[1];
    if (argc > 4 && std::strcmp(argv[3], "--idle") == 0) {
        Window w;
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(std::stod(argv[4]));
        auto next = std::chrono::steady_clock::now();
        while (next < end) {
            for (SDL_Event ev; SDL_PollEvent(&ev);) {
            }
            SDL_RenderClear(w.renderer);
            SDL_RenderPresent(w.renderer);
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
        return 0;
    }
    const std::shared_ptr<quillo::FontSet> fonts = quillo::FontSet::load(rooms + "/fonts.json");
    const quillo::SpriteSet sprites = quillo::SpriteSet::load(rooms + "/art");
    quillo::HeadlessAudio audio(argv[2]);
    if (argc > 3 && std::strcmp(argv[3], "--headless") == 0) return 0;
    Window w;
    fonts->openAll();
    for (int i = 3; i < argc; ++i) {
        const quillo::SpriteDef& def = sprites.get(sprites.find(argv[i]));
        SDL_RWops* rw = SDL_RWFromFile(def.file.c_str(), "rb");
        SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, int(def.width), int(def.height)) : nullptr;
        if (rw) SDL_RWclose(rw);
        if (!surface) throw std::runtime_error(def.file + ": " + IMG_GetError());
        SDL_Texture* texture = SDL_CreateTextureFromSurface(w.renderer, surface);
        SDL_FreeSurface(surface);
        SDL_RenderCopy(w.renderer, texture, nullptr, nullptr);
        SDL_DestroyTexture(texture);
    }
    SDL_RenderPresent(w.renderer);
    return 0;
} catch (const std::exception& e) {
    std::cerr << "floor: " << e.what() << '\n';
    return 1;
}
