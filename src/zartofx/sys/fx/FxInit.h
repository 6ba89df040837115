#pragma once
// Toolkit side of the program; grows with the canvas, windows and panels.
namespace zartofx::sys::fx {
// The program's window title.
inline constexpr const char* kAppTitle = "Brisvale Publisher";
}  // namespace zartofx::sys::fx
