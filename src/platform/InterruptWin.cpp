#include <windows.h>

#include <array>
#include <cstring>
#include <string>

#include "platform/Interrupt.h"

namespace vorlith {

namespace {

// The console's handler runs on a thread of its own: it takes this lock, which a write holds
// while it makes, puts in place or removes its temporary file, and never gives it back.
CRITICAL_SECTION writeLock;
INIT_ONCE lockReady = INIT_ONCE_STATIC_INIT;

constexpr std::size_t MaxPath = 32768;
std::array<wchar_t, MaxPath> inFlightPath{};
bool inFlightSet = false;

BOOL CALLBACK InitLock(PINIT_ONCE, PVOID, PVOID*) {
    InitializeCriticalSection(&writeLock);
    return TRUE;
}

CRITICAL_SECTION& WriteLock() {
    InitOnceExecuteOnce(&lockReady, InitLock, nullptr, nullptr);
    return writeLock;
}

BOOL WINAPI OnConsoleEvent(DWORD event) {
    UINT status = 0;
    switch (event) {
        case CTRL_C_EVENT:
        case CTRL_BREAK_EVENT:
            status = 130;
            break;
        case CTRL_CLOSE_EVENT:
        case CTRL_LOGOFF_EVENT:
        case CTRL_SHUTDOWN_EVENT:
            status = 143;
            break;
        default:
            return FALSE;
    }
    EnterCriticalSection(&WriteLock());
    if (inFlightSet) {
        // Opened with FILE_SHARE_DELETE: it goes when the process's handles close.
        DeleteFileW(inFlightPath.data());
    }
    ExitProcess(status);
}

}  // namespace

void RemoveTempFileOnInterrupt() {
    WriteLock();
    SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

InterruptsHeld::InterruptsHeld() { EnterCriticalSection(&WriteLock()); }

InterruptsHeld::~InterruptsHeld() { LeaveCriticalSection(&WriteLock()); }

void MarkTempInFlight(const std::filesystem::path& temp) {
    const std::wstring& text = temp.native();
    if (text.size() >= MaxPath) {
        return;
    }
    std::memcpy(inFlightPath.data(), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    inFlightSet = true;
}

void ClearTempInFlight() { inFlightSet = false; }

}  // namespace vorlith
