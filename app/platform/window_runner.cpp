#include "app/platform/window_runner.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/platform/frame_pacer.h"
#include "app/platform/input_translator.h"
#include "app/platform/letterbox.h"
#include "app/platform/sdl_platform.h"
#include "app/render/png_writer.h"
#include "app/render/renderer.h"
#include "engine/render/render_extractor.h"
#include "engine/render/render_frame.h"

namespace app {

namespace {

// Owns SDL video, the window and the GL context for one run.
struct Display {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;

    ~Display() {
        if (context != nullptr) {
            SDL_GL_DeleteContext(context);
        }
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
        SDL_Quit();
    }

    bool Open(const AppOptions& options, std::string& error) {
        SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
        const char* requested = SDL_getenv("SDL_VIDEODRIVER");
        const bool chosen = requested != nullptr && *requested != '\0';
#ifdef __linux__
        // Without a display server SDL's probing prints its own noise before failing.
        const char* x11 = SDL_getenv("DISPLAY");
        const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
        if (!chosen && (x11 == nullptr || *x11 == '\0') &&
            (wayland == nullptr || *wayland == '\0')) {
            error = "no display available; run with --headless to play without a window";
            return false;
        }
#endif
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            error = std::string("no display available (") + SDL_GetError() +
                    "); run with --headless to play without a window";
            return false;
        }
        // SDL falls back to drawing nowhere when it finds no display; that is no window.
        const std::string driver =
            SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
        if (!chosen && (driver == "offscreen" || driver == "dummy" || driver == "evdev")) {
            error = "no display available; run with --headless to play without a window";
            return false;
        }
        // Four samples smooth the shapes' edges; drivers without them get a plain buffer.
        for (int samples : {4, 0}) {
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
            SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
            SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
            SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
            SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
            window = SDL_CreateWindow(
                "onethumb", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.windowWidth,
                options.windowHeight,
                SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
            if (window != nullptr) {
                context = SDL_GL_CreateContext(window);
                if (context != nullptr) {
                    break;
                }
                SDL_DestroyWindow(window);
                window = nullptr;
            }
        }
        if (window == nullptr || context == nullptr) {
            error = std::string("cannot create an OpenGL 3.3 window (") + SDL_GetError() + ")";
            return false;
        }
        SDL_GL_MakeCurrent(window, context);
        if (epoxy_gl_version() < 33) {
            error = "the driver offers OpenGL " + std::to_string(epoxy_gl_version()) +
                    ", 33 or later is needed";
            return false;
        }
        return true;
    }
};

bool WriteScreenshot(const std::string& path, int w, int h, engine::Log& log) {
    std::vector<uint8_t> pixels;
    Renderer::ReadPixels(w, h, pixels);
    if (!PngWriter::Write(path, w, h, pixels)) {
        log.Warning("Could not write the screenshot '" + path + "'");
        return false;
    }
    log.Info("Screenshot " + std::to_string(w) + "x" + std::to_string(h) + " written to " + path);
    return true;
}

}  // namespace

int WindowRunner::Run(GameSession& session, const AppOptions& options, FrameDriver* driver) {
    engine::Engine& e = session.GetEngine();
    Display display;
    std::string error;
    if (!display.Open(options, error)) {
        std::fprintf(stderr, "onethumb: %s\n", error.c_str());
        return 1;
    }
    Renderer renderer(&e.GetLog());
    if (!renderer.Init(error)) {
        std::fprintf(stderr, "onethumb: renderer: %s\n", error.c_str());
        return 1;
    }
    SdlPlatform platform(e);

    InputTranslator input(e);
    FramePacer pacer;
    engine::RenderFrame frame;
    int drawableW = options.windowWidth;
    int drawableH = options.windowHeight;
    Letterbox::Area area = Letterbox::Fit(drawableW, drawableH);
    bool running = true;
    bool visible = true;
    bool screenshotDone = options.screenshot.empty();
    bool screenshotOk = true;
    int framesRun = 0;
    while (running) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            if (event.type == SDL_QUIT) {
                running = false;
            } else if (event.type == SDL_WINDOWEVENT) {
                platform.Handle(event);
                const Uint8 w = event.window.event;
                if (w == SDL_WINDOWEVENT_FOCUS_LOST) {
                    input.ReleaseAll();
                } else if (w == SDL_WINDOWEVENT_HIDDEN || w == SDL_WINDOWEVENT_MINIMIZED) {
                    visible = false;
                } else if (w == SDL_WINDOWEVENT_SHOWN || w == SDL_WINDOWEVENT_RESTORED ||
                           w == SDL_WINDOWEVENT_EXPOSED) {
                    visible = true;
                }
            } else {
                platform.Handle(event);
                input.Handle(event);
            }
        }
        if (!running) {
            break;
        }
        int windowW = 0;
        int windowH = 0;
        SDL_GetWindowSize(display.window, &windowW, &windowH);
        SDL_GL_GetDrawableSize(display.window, &drawableW, &drawableH);
        area = Letterbox::Fit(drawableW, drawableH);
        platform.SetScreenSize(area.width, area.height);
        input.SetScale(windowW, windowH, drawableW, drawableH);
        input.SetPlayArea(area.x, area.y);

        pacer.Apply(e.GetTime());
        const float dt = pacer.Tick();
        input.Update();
        if (driver != nullptr && !driver->BeforeFrame(dt)) {
            break;
        }
        session.Frame(dt);
        if (driver != nullptr) {
            driver->AfterFrame();
        }
        ++framesRun;

        engine::RenderExtractor::Extract(e, frame);
        renderer.Render(frame, area.x, area.y, area.width, area.height, drawableW, drawableH);
        const bool last = options.frames > 0 && framesRun >= options.frames;
        if (last && !screenshotDone) {
            screenshotOk = WriteScreenshot(options.screenshot, drawableW, drawableH, e.GetLog());
            screenshotDone = true;
        }
        SDL_GL_SwapWindow(display.window);
        pacer.Wait(e.GetTime(), visible);
        if (last) {
            running = false;
        }
    }
    if (!screenshotDone) {
        // Closed early: draw the last frame once more to read it back.
        renderer.Render(frame, area.x, area.y, area.width, area.height, drawableW, drawableH);
        screenshotOk = WriteScreenshot(options.screenshot, drawableW, drawableH, e.GetLog());
    }
    if (driver != nullptr) {
        driver->SessionEnded();
    }
    // The platform goes back to headless (sounds stop) as this returns, before the window closes.
    const bool finished = session.Finish();
    const int driverStatus = driver != nullptr ? driver->ExitStatus() : 0;
    if (driverStatus != 0) {
        return driverStatus;
    }
    return finished && screenshotOk ? 0 : 1;
}

}  // namespace app
