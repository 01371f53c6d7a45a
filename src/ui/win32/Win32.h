#pragma once

// The Win32 API as the window uses it: wide-character functions, Windows 10's per-monitor DPI
// calls, the common controls and dialogs, and the shell's file drops.

#include <windows.h>
// After windows.h, which the others build on.
#include <commctrl.h>
#include <commdlg.h>
#include <shellapi.h>
#include <windowsx.h>
