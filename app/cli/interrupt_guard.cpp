/*
 * Routes SIGINT and SIGTERM into one process-wide flag and restores the earlier handlers on
 * destruction. The flag keeps its value until the next guard is made.
 */
#include "app/cli/interrupt_guard.h"

#include <csignal>

namespace app {

namespace {

volatile std::sig_atomic_t gInterrupted = 0;

void OnInterrupt(int signal) {
    gInterrupted = signal;
}

}  // namespace

InterruptGuard::InterruptGuard() {
    // Cleared before the handlers go in, so no signal they catch is wiped out.
    gInterrupted = 0;
    previousInt_ = std::signal(SIGINT, OnInterrupt);
    previousTerm_ = std::signal(SIGTERM, OnInterrupt);
}

InterruptGuard::~InterruptGuard() {
    std::signal(SIGINT, previousInt_ == SIG_ERR ? SIG_DFL : previousInt_);
    std::signal(SIGTERM, previousTerm_ == SIG_ERR ? SIG_DFL : previousTerm_);
}

bool InterruptGuard::Interrupted() {
    return gInterrupted != 0;
}

int InterruptGuard::ExitStatus() {
    return gInterrupted != 0 ? 128 + static_cast<int>(gInterrupted) : 0;
}

}  // namespace app
