// The functions that each add one area to the package `ambient`. `installScriptInterface` lists them in order.
#pragma once

namespace korvo::ambient {

/// The enumerations, `Position`, `Region`, the buffers and their list, and the exceptions of files.
void installBuffers();
/// `Point`, the carets, the editors, the panes and their list.
void installEditorWindows();
/// The editor commands of `intrinsics`.
void installIntrinsics();
/// `ui.MessageBox`.
void installMessageBox();
/// The menu classes of `ui`.
void installMenus();
/// `kill_korvo`.
void installApplication();
/// `bindings`, and `intrinsics.input_typed_character`.
void installBindings();
/// The about, encodings, file and go-to-line dialogs of `ambient.ui`.
void installDialogs();
/// `ambient.printing`.
void installPrinting();
/// The search commands of `ambient.intrinsics`, and `ambient.ui.SearchDialog`.
void installSearch();

} // namespace korvo::ambient
