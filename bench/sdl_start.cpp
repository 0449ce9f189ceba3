// The yardstick of the start-up bench: SDL started on its dummy video driver and stopped, nothing else.
#include <SDL.h>

#include <cstdio>

int main() {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "SDL did not start: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Quit();
  return 0;
}
