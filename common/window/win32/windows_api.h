// The Windows API headers, always after the layer's own: the contract names its constants after
// the Win32 ones (SB_LINEUP, IDOK, MB_OK, ...), which the API headers define as macros of the
// same values. Declared first, the contract's names stand; used after, they read as the API's.
#pragma once

#include "common/window/dialogs.h"
#include "common/window/hooks.h"
#include "common/window/key_reports.h"
#include "common/window/list_columns.h"
#include "common/window/window.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
// windows.h first: the others build on it.
// clang-format off
#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>
#include <objbase.h>
#include <richedit.h>
#include <uxtheme.h>
#include <wincodec.h>
// clang-format on
