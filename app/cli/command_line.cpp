/*
 * Turns the program's arguments into an AppOptions, or into one error line for the terminal. A
 * single left-to-right pass matches each argument against the known flags, takes the following
 * argument where a flag needs a value, and checks that value on the spot. Once the pass is over,
 * combinations that contradict each other are refused. The first problem found ends the parse, so
 * the error text describes that one alone. The help text is kept here too, as one hand-written
 * literal.
 */
#include "app/cli/command_line.h"

#include <charconv>
#include <cstdint>
#include <optional>

#include "app/cli/clock_option.h"

namespace app {

namespace {

// Accepts a decimal number only if it fills the whole text: "12x" fails because reading stops at
// the x, and a number too large for T fails through the error code. A leading minus is read for
// signed types, a leading plus or space is not. After a failure `out` may still have changed, as
// "12x" stores 12 before the end is compared, so callers must not use it then.
template <typename T>
bool ParseInteger(std::string_view text, T& out) {
    if (text.empty()) {
        return false;
    }
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// "WxH" with both sides in a sane window range.
bool ParseSize(std::string_view text, int& w, int& h) {
    // Splits at the first x, so "540x960" gives 540 and 960. In "540x960x2" the second half is
    // "960x2", which ParseInteger refuses, and a missing side is refused as empty text.
    const size_t x = text.find('x');
    if (x == std::string_view::npos) {
        return false;
    }
    int pw = 0;
    int ph = 0;
    if (!ParseInteger(text.substr(0, x), pw) || !ParseInteger(text.substr(x + 1), ph)) {
        return false;
    }
    // These limits are repeated as plain text in the error for --size, so change both together.
    constexpr int kMin = 64;
    constexpr int kMax = 8192;
    if (pw < kMin || ph < kMin || pw > kMax || ph > kMax) {
        return false;
    }
    // Stored only after both sides have passed, so a refused size leaves the caller's width and
    // height as they were.
    w = pw;
    h = ph;
    return true;
}

// A value as an error line shows it: cut, so that a huge one does not flood the terminal.
std::string Shown(std::string_view v) {
    // A value of 61 characters is shown as its first 60 followed by "... (61 characters)"; one of
    // exactly 60 is shown whole.
    constexpr size_t kMaxShown = 60;
    if (v.size() <= kMaxShown) {
        return std::string(v);
    }
    return std::string(v.substr(0, kMaxShown)) + "... (" + std::to_string(v.size()) +
           " characters)";
}

}  // namespace

// Writes only the options that are named, so `out` should come in holding the defaults. A flag
// given twice keeps its last value. On false, `error` is set and `out` may be partly filled, since
// options before the bad one are already stored; on true, `error` is left untouched.
bool CommandLine::Parse(std::span<const std::string_view> args, AppOptions& out,
                        std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view flag = args[i];
        // Steps the loop's own index, so the value is not read again as a flag. The next argument
        // is taken whatever it looks like, which is what lets "--seed -5" work. It fails only when
        // the flag is the last argument.
        auto value = [&](std::string_view& v) {
            if (i + 1 >= args.size()) {
                error = std::string(flag) + " needs a value (see --help)";
                return false;
            }
            v = args[++i];
            return true;
        };
        std::string_view v;
        if (flag == "--help" || flag == "-h") {
            // Does not stop the pass: a bad option after --help still makes the parse fail.
            out.help = true;
        } else if (flag == "--headless") {
            out.headless = true;
        } else if (flag == "--autoplay") {
            out.autoplay = true;
        } else if (flag == "--dev") {
            out.developer = true;
        } else if (flag == "--runs") {
            if (!value(v)) {
                return false;
            }
            if (!ParseInteger(v, out.runs) || out.runs < 1) {
                error = "--runs wants a whole number of at least 1, not '" + Shown(v) + "'";
                return false;
            }
            // Recorded apart from the number because "--runs 1" equals the default, and the check
            // after the loop must still notice that the flag was given.
            out.runsSet = true;
        } else if (flag == "--frames") {
            if (!value(v)) {
                return false;
            }
            // The default of -1, meaning no limit, cannot be typed: it is below 1 and refused.
            // Leaving the flag out is the way to get it.
            if (!ParseInteger(v, out.frames) || out.frames < 1) {
                error = "--frames wants a whole number of at least 1, not '" + Shown(v) + "'";
                return false;
            }
        } else if (flag == "--gles") {
            out.gles = true;
        } else if (flag == "--gpu-rebuild") {
            if (!value(v)) {
                return false;
            }
            if (!ParseInteger(v, out.gpuRebuildFrame) || out.gpuRebuildFrame < 1) {
                error = "--gpu-rebuild wants a whole number of at least 1, not '" + std::string(v) +
                        "'";
                return false;
            }
        } else if (flag == "--seed") {
            if (!value(v)) {
                return false;
            }
            // Any value of the 32-bit type will do, negative ones included; 2147483648 is one too
            // many and is refused as out of range.
            if (!ParseInteger(v, out.seed)) {
                error = "--seed wants a 32-bit integer, not '" + Shown(v) + "'";
                return false;
            }
            // Zero is a valid seed as well as the field's default, so only this flag tells a
            // chosen 0 from no seed at all.
            out.seedSet = true;
        } else if (flag == "--now") {
            if (!value(v)) {
                return false;
            }
            const std::optional<int64_t> now = ClockOption::Parse(v);
            if (!now) {
                error =
                    "--now wants YYYY-MM-DDTHH:MM:SS (local) or the same with a trailing Z "
                    "(UTC), not '" +
                    Shown(v) + "'";
                return false;
            }
            // Like the seed, the instant needs its own flag: 0 is a real moment,
            // 1970-01-01T00:00:00Z, and earlier ones are negative.
            out.nowSet = true;
            out.nowMillis = *now;
        } else if (flag == "--size") {
            if (!value(v)) {
                return false;
            }
            if (!ParseSize(v, out.windowWidth, out.windowHeight)) {
                error = "--size wants WIDTHxHEIGHT between 64 and 8192, not '" + Shown(v) + "'";
                return false;
            }
        } else if (flag == "--scene" || flag == "--data-dir" || flag == "--content-dir" ||
                   flag == "--screenshot" || flag == "--dump" || flag == "--script") {
            if (!value(v)) {
                return false;
            }
            // In AppOptions an empty string stands for "not given", so an empty value would pass
            // silently for a missing flag.
            if (v.empty()) {
                error = std::string(flag) + " needs a non-empty value";
                return false;
            }
            // Picks the field to fill by flag name. The last arm takes whatever is left, which is
            // --script as long as the condition above lists the same six flags; a flag added there
            // without an arm here would land in `script`.
            std::string& target = flag == "--scene"         ? out.scene
                                  : flag == "--data-dir"    ? out.dataDir
                                  : flag == "--content-dir" ? out.contentDir
                                  : flag == "--screenshot"  ? out.screenshot
                                  : flag == "--dump"        ? out.dump
                                                            : out.script;
            target = std::string(v);
        } else {
            error = "unknown option '" + Shown(flag) + "' (see --help)";
            return false;
        }
    }
    // The combinations are checked after the loop, so the order of the flags does not matter:
    // "--runs 3 --autoplay" is as good as "--autoplay --runs 3".
    if (!out.script.empty() && out.autoplay) {
        error = "--script and --autoplay both drive the game; pick one";
        return false;
    }
    if (out.runsSet && !out.autoplay) {
        error = "--runs counts the bot's runs; it needs --autoplay";
        return false;
    }
    // The rebuild frame is -1 unless given and at least 1 when given, so being above 0 means the
    // flag was used. With both flags present the message names --gles.
    if (out.headless && (out.gles || out.gpuRebuildFrame > 0)) {
        error = std::string(out.gles ? "--gles" : "--gpu-rebuild") +
                " is about the window's GL context; it cannot be combined with --headless";
        return false;
    }
    if (out.headless && !out.screenshot.empty()) {
        error = "--screenshot needs the window; it cannot be combined with --headless";
        return false;
    }
    return true;
}

// The defaults quoted in this text, such as 540x960 and one run, are typed by hand and not taken
// from AppOptions, so a changed default has to be changed here as well.
std::string CommandLine::HelpText() {
    return "Usage: onethumb [options]\n"
           "A one-thumb action game. Opens a portrait window; the mouse is the finger,\n"
           "WASD or the arrow keys steer, Escape pauses.\n"
           "\n"
           "Options:\n"
           "  --help               show this text and exit\n"
           "  --headless           no window: fixed 1/60 s frames, no video, no sound\n"
           "  --frames N           run N frames, then quit (default: until the window closes);\n"
           "                       --script: the whole session; --autoplay: each run\n"
           "  --scene NAME         start in scene NAME (default: the Tutorial level on a first\n"
           "                       launch, then MainMenuTutorial, afterwards MainMenu;\n"
           "                       Level1 with --autoplay)\n"
           "  --data-dir DIR       persistent data folder (default: the user's preference path)\n"
           "  --content-dir DIR    the game's own data files (default: 'data' next to the\n"
           "                       executable, else ../share/onethumb/data from it, else the\n"
           "                       source tree it was built from)\n"
           "  --seed N             reseed the game's random generator with N and simulate the\n"
           "                       local clock from an instant fixed by N (same N, same game)\n"
           "  --now WHEN           start the local clock at WHEN, YYYY-MM-DDTHH:MM:SS in the\n"
           "                       device's zone (a trailing Z: UTC), and run it with the frames\n"
           "  --screenshot FILE    write a PNG of the last frame drawn (window only)\n"
           "  --dump FILE          write a JSON snapshot of the scenes when the run ends\n"
           "  --script FILE        play a scripted session (JSON steps; see docs/scripting.md);\n"
           "                       exit status 1 when a step fails, 2 when the file is malformed\n"
           "  --autoplay           the bot plays the level (in the window, or with --headless)\n"
           "  --runs K             runs the bot plays, a line each, then a summary (default 1)\n"
           "  --size WxH           window size in points (default: 540x960)\n"
           "  --dev                developer controls: the map's test button, which grants\n"
           "                       four items and 300 coins\n"
           "  --gles               draw on an OpenGL ES 3.0 context, as phones do (without it\n"
           "                       the window asks for OpenGL 3.3 core and falls back to ES 3.0)\n"
           "  --gpu-rebuild N      after frame N, drop the GL context with every GPU resource and\n"
           "                       build them again, as after a lost context; with --screenshot\n"
           "                       FILE.png, that frame is written before and after as\n"
           "                       FILE.before-rebuild.png and FILE.after-rebuild.png\n"
           "\n"
           "Exit status: 0 on success, 1 when the game cannot start (broken game data, a data\n"
           "folder in use by another running copy) or a scripted step fails, 2 on a bad option\n"
           "or a malformed script, 130 or 143 when interrupted by SIGINT or SIGTERM (the\n"
           "progress is saved first).\n";
}

}  // namespace app
