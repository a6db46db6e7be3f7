// Compiled with the flags of a game-logic layer; the build must refuse it.
#include <SDL.h>

int main() {
    return SDL_Init(0);
}
