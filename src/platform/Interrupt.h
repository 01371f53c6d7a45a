#pragma once

// Ctrl-C and kills in the middle of a write. The safe write tells the handler which temporary
// file it has in flight, so that an interrupted program leaves finished outputs only.

#include <filesystem>

namespace vorlith {

// For the command line: on SIGINT, SIGTERM, SIGHUP and SIGQUIT (on Windows the console's Ctrl-C,
// Ctrl-Break and close events) the temporary file of the write in flight is removed and the
// program ends as the signal would end it (status 128 + the signal's number). A signal that was
// ignored when the program started (nohup) stays ignored.
void RemoveTempFileOnInterrupt();

// While one is alive, an interrupt waits: a temporary file is never made, put in place or removed
// without the handler knowing.
class InterruptsHeld {
public:
    InterruptsHeld();
    ~InterruptsHeld();
    InterruptsHeld(const InterruptsHeld&) = delete;
    InterruptsHeld& operator=(const InterruptsHeld&) = delete;

private:
    [[maybe_unused]] bool release_ = true;  // false where the signals were held already (POSIX)
};

// The temporary file that an interrupt is to remove, and the end of it; each called while
// interrupts are held.
void MarkTempInFlight(const std::filesystem::path& temp);
void ClearTempInFlight();

}  // namespace vorlith
