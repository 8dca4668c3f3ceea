// Preloaded by quillo_startup_bench into the game and the floor alike, so that both are timed to
// the same point: when their first SDL_RenderPresent returns, it writes the steady clock's time in
// nanoseconds to the file that QUILLO_FIRST_PRESENT names. Every present still goes to SDL.
#include <dlfcn.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>

struct SDL_Renderer;

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    using Present = void (*)(SDL_Renderer*);
    static const auto real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    static bool noted = false;
    real(renderer);
    if (noted) return;
    noted = true;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    if (const char* path = std::getenv("QUILLO_FIRST_PRESENT"))
        if (std::FILE* out = std::fopen(path, "w")) {
            std::fprintf(out, "%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
            std::fclose(out);
        }
}
