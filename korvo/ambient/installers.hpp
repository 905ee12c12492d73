// The functions that each add one area to the package `ambient`. `installScriptInterface` lists them in order.
#pragma once

namespace korvo::ambient {

/// The enumerations, `Position`, `Region`, the buffers and their list, and the exceptions of files.
void installBuffers();
/// `Point`, the carets, the editors, the panes and their list.
void installEditorWindows();
/// `kill_korvo`.
void installApplication();

} // namespace korvo::ambient
