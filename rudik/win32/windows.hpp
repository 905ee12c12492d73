// The one way in to <windows.h>, without the rarely used parts that make it slow to compile.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif

#include <windows.h>
