// The parts of the message box and the file requester that can be checked without a person
// in front of them.
#pragma once

#include <QMessageBox>
#include <QString>
#include <memory>
#include <string>

#include "layer_dialogs.h"

namespace common {

class Window;

// The box for Win32 flags, not yet shown (flags 0 mean exclamation and OK).
std::unique_ptr<QMessageBox> build_message_box(Window* owner, const std::string& text,
                                               const std::string& caption, long flags);
// Shows the box modally and gives the Win32 code of the button pressed (Escape or the close box
// without an escape button: OK for a lone OK, otherwise Cancel).
int run_message_box(QMessageBox& box, Window* owner, long flags);
// How wide a box must be for its caption to show whole in the frame the desktop draws, and the
// width of the caption's text alone in the font the desktop draws it in.
int width_for_caption(const QString& caption);
int caption_text_width(const QString& caption);
// The Win32 code of a pressed button (IDOK, IDCANCEL, ...).
int message_box_code(QMessageBox::StandardButton button);
// "Desc (*.dat)|*.dat|All|*.*||" -> "Desc (*.dat);;All (*.*)".
QString translate_filter(const std::string& filter);

}  // namespace common
