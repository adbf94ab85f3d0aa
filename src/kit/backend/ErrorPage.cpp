/*
 * Shows a fatal error as a page drawn by the kit's own renderer. It reuses the caller's window and
 * renderers when all three are given; otherwise it starts video and opens a software-rendered
 * window of its own. The page is a Stage holding one word-wrapped TextField, rebuilt when the
 * output size changes and redrawn in a loop that waits for events with a timeout. A quit, a window
 * close or a fresh key press ends the loop. Whatever this function opened, it also destroys,
 * including the video subsystem.
 */
#include "kit/backend/ErrorPage.h"

#include <algorithm>
#include <memory>

#include "kit/Error.h"
#include "kit/Font.h"
#include "kit/Resources.h"
#include "kit/Stage.h"
#include "kit/TextField.h"
#include "kit/TextFormat.h"
#include "kit/backend/SdlDisplay.h"
#include "kit/backend/SdlRenderer.h"

namespace kit {

namespace {

// A registered font for the error page: the default one, else the first embedded font (the
// error may come before anyone registered one).
void ensureFont() {
    // Otherwise registers the first resource whose name contains "font" or "Font" that loads;
    // failures are skipped, and if none loads the page is drawn without a registered font.
    if (Font::get_defaultFont()) return;
    for (const std::string& name : Resources::names()) {
        if (name.find("font") == std::string::npos && name.find("Font") == std::string::npos) continue;
        try {
            Font::registerFont(name);
            return;
        } catch (const Error&) {
        }
    }
}

// Caption and message laid out on a light page the size of the window.
std::shared_ptr<Stage> errorPage(int width, int height, const std::string& caption, const std::string& message) {
    auto page = std::make_shared<Stage>(width, height, 0xF0F0F0);
    // Text grows with the window but never below 14: a window 540 high gives 14, one 1080 high
    // gives 24.
    const double size = std::max(14, height / 45);
    const double margin = size * 2;
    auto text = std::make_shared<TextField>();
    text->set_x(margin);
    text->set_y(margin);
    text->set_width(std::max(1.0, width - 2 * margin));
    text->set_height(std::max(1.0, height - 2 * margin));
    text->set_wordWrap(true);
    text->set_multiline(true);
    text->set_defaultTextFormat(TextFormat(std::nullopt, size, 0x000000));
    text->set_text(caption + "\n\n" + message + "\n\nClose the window or press a key to quit.");
    // Characters 0 to caption.size() are the caption, set bold at one and a half times the body
    // size.
    text->setTextFormat(TextFormat(std::nullopt, size * 1.5, std::nullopt, true), 0, static_cast<int>(caption.size()));
    page->addChild(text);
    return page;
}

}  // namespace

void showErrorPage(const std::string& caption, const std::string& message, SDL_Window* window,
                   SDL_Renderer* sdlRenderer, Renderer* renderer) {
    std::unique_ptr<Renderer> ownRenderer;
    // If any of the three is missing, the page opens its own window and closes it again
    // afterwards.
    const bool own = !window || !sdlRenderer || !renderer;
    if (own) {
        // A non-empty result from startVideo means video could not start, and nothing is shown.
        if (!startVideo().empty()) return;
        window = SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 960, 540,
                                  SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
        // If no window or renderer can be made, renderer stays null and the loop is skipped, but
        // the cleanup below still runs.
        sdlRenderer = window ? softwareRenderer(window) : nullptr;
        if (sdlRenderer) {
            ownRenderer = std::make_unique<Renderer>(sdlRenderer);
            renderer = ownRenderer.get();
            watchWindow(window);
        }
    }
    if (renderer) {
        SDL_SetWindowTitle(window, caption.c_str());
        SDL_ShowWindow(window);
        SDL_RaiseWindow(window);
        ensureFont();
        // Keys held or pressed as the error came must not dismiss it unseen.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        const Uint32 shown = SDL_GetTicks();
        std::shared_ptr<Stage> page;
        for (bool done = false; !done && !windowGone();) {
            int w = 0, h = 0;
            SDL_GetRendererOutputSize(sdlRenderer, &w, &h);
            // Rebuilt when the size changes, so the layout fits the resized window.
            if (!page || page->get_stageWidth() != w || page->get_stageHeight() != h) {
                page = errorPage(std::max(w, 1), std::max(h, 1), caption, message);
            }
            renderer->renderStage(*page);
            SDL_RenderPresent(sdlRenderer);
            SDL_Event event;
            // Drawn again now and then: an X server tells of a destroyed window only when drawn to.
            if (!SDL_WaitEventTimeout(&event, 250)) continue;
            do {
                const bool closed = event.type == SDL_QUIT || (event.type == SDL_WINDOWEVENT &&
                                                               event.window.event == SDL_WINDOWEVENT_CLOSE);
                // Auto-repeats and presses within 300 ms of showing are ignored, so a key held
                // through the error does not close the page at once.
                const bool key = event.type == SDL_KEYDOWN && !event.key.repeat && SDL_GetTicks() - shown > 300;
                done = done || closed || key;
            } while (SDL_PollEvent(&event));
        }
    }
    if (own) {
        ownRenderer.reset();
        if (sdlRenderer) SDL_DestroyRenderer(sdlRenderer);
        if (window) SDL_DestroyWindow(window);
        // Video was started by this function only in this branch, so only here is it shut down.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        unwatchWindow();
    }
}

}  // namespace kit
