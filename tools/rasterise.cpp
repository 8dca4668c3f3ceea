// Build-time tool: draws an SVG file as a square PNG of the given size (the icon's PNG sizes).
//   quillo_rasterise IN.svg SIZE OUT.png
#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: quillo_rasterise IN.svg SIZE OUT.png\n";
        return 2;
    }
    const int size = std::atoi(argv[2]);
    if (size <= 0 || size > 4096) {
        std::cerr << "quillo_rasterise: the size is a number of pixels from 1 to 4096, not '" << argv[2] << "'\n";
        return 2;
    }
    SDL_RWops* in = SDL_RWFromFile(argv[1], "rb");
    SDL_Surface* picture = in ? IMG_LoadSizedSVG_RW(in, size, size) : nullptr;
    if (in) SDL_RWclose(in);
    if (!picture) {
        std::cerr << "quillo_rasterise: cannot read " << argv[1] << ": " << (in ? IMG_GetError() : SDL_GetError()) << '\n';
        return 1;
    }
    const bool saved = IMG_SavePNG(picture, argv[3]) == 0;
    SDL_FreeSurface(picture);
    if (!saved) {
        std::cerr << "quillo_rasterise: cannot write " << argv[3] << ": " << IMG_GetError() << '\n';
        return 1;
    }
    return 0;
}
