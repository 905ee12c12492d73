// The product's name and version. They are macros because the resource compiler reads them too.
#pragma once

#define KORVO_NAME L"Korvo"
#define KORVO_VERSION L"0.7.94.0"
#define KORVO_VERSION_NUMBERS 0, 7, 94, 0
