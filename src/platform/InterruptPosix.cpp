#include "platform/Interrupt.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstring>

namespace vorlith {

namespace {

// A handler may not allocate or lock, so the path waits in a fixed buffer.
constexpr std::size_t MaxPath = 4096;
std::array<char, MaxPath> inFlightPath{};
volatile std::sig_atomic_t inFlightSet = 0;

// Every signal by which a user or the system ends a batch: Ctrl-C, a kill, a closed terminal,
// Ctrl-\.
constexpr std::array EndingSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

sigset_t InterruptSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : EndingSignals) sigaddset(&signals, signal);
    return signals;
}

extern "C" void OnInterrupt(int signal) {
    if (inFlightSet != 0) {
        ::unlink(inFlightPath.data());
    }
    // Ends the program as the signal itself does, so that a shell sees 128 + its number.
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

}  // namespace

void RemoveTempFileOnInterrupt() {
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    action.sa_mask = InterruptSignals();
    for (const int signal : EndingSignals) {
        struct sigaction old {};
        if (::sigaction(signal, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) {
            continue;
        }
        ::sigaction(signal, &action, nullptr);
    }
}

InterruptsHeld::InterruptsHeld() {
    const sigset_t signals = InterruptSignals();
    sigset_t before;
    sigemptyset(&before);
    ::pthread_sigmask(SIG_BLOCK, &signals, &before);
    release_ = std::none_of(EndingSignals.begin(), EndingSignals.end(),
                            [&](int signal) { return sigismember(&before, signal) != 0; });
}

InterruptsHeld::~InterruptsHeld() {
    if (release_) {
        const sigset_t signals = InterruptSignals();
        ::pthread_sigmask(SIG_UNBLOCK, &signals, nullptr);
    }
}

void MarkTempInFlight(const std::filesystem::path& temp) {
    const std::string& text = temp.native();
    if (text.size() >= MaxPath) {
        return;  // no such path can have been created
    }
    std::memcpy(inFlightPath.data(), text.c_str(), text.size() + 1);
    inFlightSet = 1;
}

void ClearTempInFlight() { inFlightSet = 0; }

}  // namespace vorlith
