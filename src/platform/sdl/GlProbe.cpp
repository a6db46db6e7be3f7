/*
 * Asks the GL driver for its renderer name in a forked child and reads the answer through a pipe.
 * Whatever the driver loads or breaks ends with the child; a crash there just gives an empty name
 * here.
 */
#include "platform/sdl/GlProbe.h"

#include <SDL.h>
#include <array>
#include <sys/wait.h>
#include <unistd.h>

namespace brixelo::platform {

namespace {

constexpr unsigned int kGlRenderer = 0x1F01;

std::string LookInThisProcess() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return "";
    std::string name;
    if (SDL_Window* window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN)) {
        if (SDL_GLContext context = SDL_GL_CreateContext(window)) {
            using GetString = const unsigned char* (*)(unsigned int);
            // Looked up at run time through SDL, so the game needs no link to a GL library.
            auto* getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
            const unsigned char* text = getString != nullptr ? getString(kGlRenderer) : nullptr;
            // Copied before the context goes, because the string belongs to the driver.
            if (text != nullptr) name = reinterpret_cast<const char*>(text);
            SDL_GL_DeleteContext(context);
        }
        SDL_DestroyWindow(window);
    }
    SDL_Quit();
    return name;
}

} // namespace

std::string GlProbe::RendererName() {
    std::array<int, 2> ends{};
    if (pipe(ends.data()) != 0) return "";
    const pid_t child = fork();
    if (child < 0) {
        close(ends[0]);
        close(ends[1]);
        return "";
    }
    if (child == 0) {
        close(ends[0]);
        const std::string name = LookInThisProcess();
        const ssize_t written = write(ends[1], name.data(), name.size());
        // _exit skips the exit handlers and static destructors inherited from the parent, which
        // are the parent's to run. A short write counts as failure, so a cut name is not used.
        _exit(written == static_cast<ssize_t>(name.size()) ? 0 : 1);
    }
    // The parent must close its own write end, or read would never report the end of the data.
    close(ends[1]);
    std::string name;
    std::array<char, 256> buffer{};
    for (ssize_t got = 0; (got = read(ends[0], buffer.data(), buffer.size())) > 0;)
        name.append(buffer.data(), static_cast<size_t>(got));
    close(ends[0]);
    int status = 0;
    // Reaps the child. Waiting after the pipe is drained means the child can't be stuck writing to
    // a full pipe while the parent waits for it.
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? name : "";
}

} // namespace brixelo::platform
