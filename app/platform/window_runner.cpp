#include "app/platform/window_runner.h"

#include <SDL.h>
#include "app/render/gl_api.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/cli/interrupt_guard.h"
#include "app/cli/session_end.h"
#include "app/platform/frame_pacer.h"
#include "app/platform/input_translator.h"
#include "app/platform/letterbox.h"
#include "app/platform/sdl_gamepad.h"
#include "app/platform/sdl_platform.h"
#include "app/render/png_writer.h"
#include "app/render/renderer.h"
#include "engine/fx/effects_system.h"
#include "engine/render/render_extractor.h"
#include "engine/render/render_frame.h"

namespace app {

namespace {

// Owns SDL video, the window and the GL context for one run.
struct Display {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool es = false;

    ~Display() {
        Close();
        SDL_Quit();
    }

    void Close() {
        if (context != nullptr) {
            SDL_GL_MakeCurrent(window, nullptr);
            SDL_GL_DeleteContext(context);
            context = nullptr;
        }
        if (window != nullptr) {
            SDL_DestroyWindow(window);
            window = nullptr;
        }
    }

    bool Open(const AppOptions& options, std::string& error) {
        SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
        // A phone keeps the game upright; a resizable window would otherwise let it turn.
        SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
        // Touches arrive as finger events only; a mouse stays a mouse.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        // SIGINT and SIGTERM are the runner's to hear: SDL's own handlers would turn them into
        // an ordinary close, and the exit status would not say the run was cut short.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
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
        // Desktop GL 3.3 core first (unless ES is asked for), then OpenGL ES 3.0 from the
        // same shaders, as on a phone.
#ifdef ONETHUMB_GLES_ONLY
        const bool tryCore = false;
#else
        const bool tryCore = !options.gles;
#endif
        if (tryCore) {
            std::string why;
            if (Create(options, false)) {
                if (Check(why)) {
                    return true;
                }
                Close();
            } else {
                why = SDL_GetError();
            }
            std::fprintf(stderr,
                         "onethumb: no OpenGL 3.3 core context (%s); trying OpenGL ES 3.0\n",
                         why.c_str());
        }
        if (!Create(options, true)) {
            error = std::string(tryCore ? "cannot create an OpenGL 3.3 or OpenGL ES 3.0 window ("
                                        : "cannot create an OpenGL ES 3.0 window (") +
                    SDL_GetError() + ")";
            return false;
        }
        return Check(error);
    }

    // A window and a context of one kind; four samples smooth the shapes' edges, and drivers
    // without them get a plain buffer.
    bool Create(const AppOptions& options, bool gles) {
        for (int samples : {4, 0}) {
            SetAttributes(gles, samples);
            window = SDL_CreateWindow(
                "onethumb", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.windowWidth,
                options.windowHeight,
                SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
            if (window != nullptr) {
                context = SDL_GL_CreateContext(window);
                if (context != nullptr) {
                    es = gles;
                    return true;
                }
                SDL_DestroyWindow(window);
                window = nullptr;
            }
        }
        return false;
    }

    static void SetAttributes(bool gles, int samples) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                            gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
    }

    bool Check(std::string& error) const {
        SDL_GL_MakeCurrent(window, context);
        const int wanted = es ? 30 : 33;
        if (gl::IsDesktop() == es || gl::Version() < wanted) {
            error = std::string("the driver offers ") +
                    (gl::IsDesktop() ? "OpenGL " : "OpenGL ES ") + std::to_string(gl::Version()) +
                    ", " + std::to_string(wanted) + " or later is needed";
            return false;
        }
        return true;
    }

    // The context SDL made after the system took ours away (Android does so in the
    // background): it is already current on the window.
    bool AdoptCurrentContext(std::string& error) {
        SDL_GLContext current = SDL_GL_GetCurrentContext();
        if (current == nullptr) {
            error = "the GL context was lost and no new one is current";
            return false;
        }
        context = current;
        return Check(error);
    }

    // A lost context, made on purpose as a phone's system does it: the old one goes with
    // every GPU resource in it, unreleased, and a new one of the same kind is made current on
    // the same window.
    bool LoseContext(std::string& error) {
        SDL_GL_MakeCurrent(window, nullptr);
        SDL_GL_DeleteContext(context);
        context = SDL_GL_CreateContext(window);
        if (context == nullptr) {
            error = std::string("cannot create a new GL context (") + SDL_GetError() + ")";
            return false;
        }
        return true;
    }
};

// After the context was lost, with the new one current: the renderer's old names mean nothing
// there, so dropping them deletes nothing, and every resource is built again from the CPU side.
bool RebuildInNewContext(Display& display, Renderer& renderer, FramePacer& pacer,
                         engine::Log& log) {
    renderer.Release();
    std::string error;
    if (!display.AdoptCurrentContext(error) || !renderer.Init(error)) {
        std::fprintf(stderr, "onethumb: rebuilding the GPU resources: %s\n", error.c_str());
        return false;
    }
    pacer.ContextChanged();
    log.Info("GPU resources rebuilt in a new GL context");
    return true;
}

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

// The file next to `screenshot` for one side of a rebuild: "out.png" -> "out.before-rebuild.png".
std::string RebuildShot(const std::string& screenshot, const char* side) {
    const size_t dot = screenshot.rfind('.');
    const size_t slash = screenshot.find_last_of('/');
    const bool hasExtension =
        dot != std::string::npos && (slash == std::string::npos || dot > slash);
    const std::string stem = hasExtension ? screenshot.substr(0, dot) : screenshot;
    return stem + "." + side + "-rebuild" + (hasExtension ? screenshot.substr(dot) : ".png");
}

// A lost context, forced: the context goes with every GPU resource in it, the renderer
// rebuilds them in a new one exactly as after a real loss, and the frame just drawn is drawn
// once more. With a screenshot asked for, both drawings of that frame are written, to be
// compared.
bool ForceContextLoss(Display& display, Renderer& renderer, FramePacer& pacer,
                      const engine::RenderFrame& frame, const Letterbox::Area& area, int w, int h,
                      const std::string& screenshot, engine::Log& log) {
    if (!screenshot.empty() && !WriteScreenshot(RebuildShot(screenshot, "before"), w, h, log)) {
        return false;
    }
    std::string error;
    if (!display.LoseContext(error)) {
        std::fprintf(stderr, "onethumb: %s\n", error.c_str());
        return false;
    }
    if (!RebuildInNewContext(display, renderer, pacer, log)) {
        return false;
    }
    renderer.Render(frame, area.x, area.y, area.width, area.height, w, h);
    return screenshot.empty() || WriteScreenshot(RebuildShot(screenshot, "after"), w, h, log);
}

}  // namespace

int WindowRunner::Run(GameSession& session, const AppOptions& options, FrameDriver* driver) {
    engine::Engine& e = session.GetEngine();
    // An interrupted run ends as a closed window does, with the quit steps saving its progress.
    InterruptGuard guard;
    Display display;
    std::string error;
    if (!display.Open(options, error)) {
        std::fprintf(stderr, "onethumb: %s\n", error.c_str());
        return 1;
    }
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    e.GetLog().Info(std::string("Drawing with ") + (version != nullptr ? version : "unknown GL"));
    Renderer renderer(&e.GetLog());
    if (!renderer.Init(error)) {
        std::fprintf(stderr, "onethumb: renderer: %s\n", error.c_str());
        return 1;
    }
    SdlPlatform platform(e);

    InputTranslator input(e);
    SdlGamepad gamepad(e.GetLog());
    auto& effects = e.GetSystem<engine::EffectsSystem>();
    int hapticsSeen = effects.HapticCount();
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
    bool gpuFailed = false;
    while (running) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            // The platform hears lifecycle events through its watch, as they are queued.
            if (event.type == SDL_QUIT) {
                running = false;
            } else if (event.type == SDL_WINDOWEVENT) {
                const Uint8 w = event.window.event;
                if (w == SDL_WINDOWEVENT_FOCUS_LOST) {
                    input.ReleaseAll();
                } else if (w == SDL_WINDOWEVENT_HIDDEN || w == SDL_WINDOWEVENT_MINIMIZED) {
                    visible = false;
                } else if (w == SDL_WINDOWEVENT_SHOWN || w == SDL_WINDOWEVENT_RESTORED ||
                           w == SDL_WINDOWEVENT_EXPOSED) {
                    visible = true;
                }
            } else if (event.type == SDL_RENDER_DEVICE_RESET) {
                // The system took the GL context away and SDL made a new one.
                if (!RebuildInNewContext(display, renderer, pacer, e.GetLog())) {
                    // Nothing can be drawn any more; the session still ends properly.
                    gpuFailed = true;
                    running = false;
                    break;
                }
            } else {
                gamepad.Handle(event);
                input.Handle(event);
            }
        }
        // Lifecycle events that came on the system's thread are handled here, on the game's.
        platform.Pump();
        if (!running || platform.Terminating() || InterruptGuard::Interrupted()) {
            break;
        }
        if (platform.Suspended()) {
            // Put away by the OS or minimised: no frames, no time passing, until it comes back.
            input.ReleaseAll();
            pacer.Restart();
            SDL_WaitEventTimeout(nullptr, 100);
            continue;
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
        if (InterruptGuard::Interrupted()) {
            // A signal during a long frame: nothing more is drawn or waited for.
            break;
        }
        // The frame's haptic pulses: the last one asked for is the one felt.
        if (effects.HapticCount() != hapticsSeen) {
            hapticsSeen = effects.HapticCount();
            gamepad.Pulse(effects.LastHaptic().strength, effects.LastHaptic().duration);
        }
        ++framesRun;

        engine::RenderExtractor::Extract(e, frame);
        renderer.Render(frame, area.x, area.y, area.width, area.height, drawableW, drawableH);
        if (framesRun == options.gpuRebuildFrame) {
            if (!ForceContextLoss(display, renderer, pacer, frame, area, drawableW, drawableH,
                                  options.screenshot, e.GetLog())) {
                gpuFailed = true;
                break;
            }
        }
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
    if (!screenshotDone && !gpuFailed) {
        // Closed early: draw the last frame once more to read it back.
        renderer.Render(frame, area.x, area.y, area.width, area.height, drawableW, drawableH);
        screenshotOk = WriteScreenshot(options.screenshot, drawableW, drawableH, e.GetLog());
    }
    // The platform goes back to headless (sounds stop) as the quit steps run, before the
    // window closes.
    return EndSession(session, driver, screenshotOk && !gpuFailed);
}

}  // namespace app
