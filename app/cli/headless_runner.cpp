#include "app/cli/headless_runner.h"

#include <csignal>

namespace app {

namespace {

volatile std::sig_atomic_t gInterrupted = 0;

void OnInterrupt(int) {
    gInterrupted = 1;
}

}  // namespace

int HeadlessRunner::Run(GameSession& session, int frames) {
    // An interrupted endless run still gets its quit steps and dump.
    gInterrupted = 0;
    auto previousInt = std::signal(SIGINT, OnInterrupt);
    auto previousTerm = std::signal(SIGTERM, OnInterrupt);
    engine::Engine& e = session.GetEngine();
    for (int i = 0; (frames < 0 || i < frames) && gInterrupted == 0; ++i) {
        e.Frame(kFrameSeconds);
    }
    std::signal(SIGINT, previousInt);
    std::signal(SIGTERM, previousTerm);
    return session.Finish() ? 0 : 1;
}

}  // namespace app
