/* Preloaded into a program by bench/compare.sh (never linked into it): reports, on standard
 * error, the wall-clock time of the first SDL_RenderPresent's or SDL_GL_SwapWindow's return as
 * "firstframe_ns=<CLOCK_REALTIME ns>", and with FIRST_FRAME_EXIT=1 ends the process there.
 * With FRAME_TIMES=1 it also reports every later present as "present_ns=<CLOCK_MONOTONIC ns>",
 * for frame rates of a running game. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

typedef struct SDL_Renderer SDL_Renderer;
typedef struct SDL_Window SDL_Window;

static void presented(void) {
    static int done = 0;
    static int everyFrame = -1;
    if (everyFrame < 0) {
        const char* e = getenv("FRAME_TIMES");
        everyFrame = e && e[0] == '1';
    }
    struct timespec ts;
    if (done++) {
        if (everyFrame) {
            clock_gettime(CLOCK_MONOTONIC, &ts);
            fprintf(stderr, "present_ns=%lld\n", (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec);
        }
        return;
    }
    clock_gettime(CLOCK_REALTIME, &ts);
    fprintf(stderr, "firstframe_ns=%lld\n", (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec);
    fflush(stderr);
    const char* leave = getenv("FIRST_FRAME_EXIT");
    if (leave && leave[0] == '1') _exit(0);
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
    static void (*real)(SDL_Renderer*) = 0;
    if (!real) real = (void (*)(SDL_Renderer*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    real(renderer);
    presented();
}

void SDL_GL_SwapWindow(SDL_Window* window) {
    static void (*real)(SDL_Window*) = 0;
    if (!real) real = (void (*)(SDL_Window*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    real(window);
    presented();
}
