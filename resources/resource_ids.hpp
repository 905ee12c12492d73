// The numbers of the program's resources and controls. They are macros because the resource compiler reads them too.
#pragma once

#define IDI_KORVO 111
#define IDB_ABOUT 153
#define IDI_NARROWING 154

// The children of the main window. A band of the rebar has the number of the tool bar that it holds.
#define IDC_STATUS_BAR 201
#define IDC_TOOLBAR 202
#define IDC_BUFFER_BAR 204
#define IDC_BUFFER_BAR_PAGER 205
