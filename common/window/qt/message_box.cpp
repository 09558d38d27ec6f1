// Message boxes with the Win32 flag values, answered by the test driver when it is in charge.
#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <algorithm>

#include "common/window/dialogs.h"
#include "dialogs_internal.h"
#include "encoding.h"
#include "fonts.h"
#include "native_window.h"

namespace common {
namespace {

constexpr long kButtonMask = 0xF;
constexpr long kIconMask = 0xF0;
constexpr long kDefaultMask = 0xF00;
// Beside its caption a frame shows the box's icon and its close box, with their margins.
constexpr int kCaptionFrameAllowance = 120;

QMessageBox::StandardButtons buttons_for(long flags) {
    switch (flags & kButtonMask) {
        case MB_OKCANCEL:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case MB_ABORTRETRYIGNORE:
            return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
        case MB_YESNOCANCEL:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case MB_YESNO:
            return QMessageBox::Yes | QMessageBox::No;
        case MB_RETRYCANCEL:
            return QMessageBox::Retry | QMessageBox::Cancel;
        default:
            return QMessageBox::Ok;
    }
}

// The button that answers Return when the flags name the second one.
QMessageBox::StandardButton second_button(long flags) {
    switch (flags & kButtonMask) {
        case MB_OKCANCEL:
        case MB_RETRYCANCEL:
            return QMessageBox::Cancel;
        case MB_ABORTRETRYIGNORE:
            return QMessageBox::Retry;
        case MB_YESNOCANCEL:
        case MB_YESNO:
            return QMessageBox::No;
        default:
            return QMessageBox::NoButton;
    }
}

// The box is made at least as wide as its caption needs, where the text alone would leave it
// narrower and the desktop would cut the caption short ("Me... d...").
void leave_room_for_caption(QMessageBox& box, const QString& caption) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (grid == nullptr) return;
    grid->addItem(
        new QSpacerItem(width_for_caption(caption), 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
        grid->rowCount(), 0, 1, grid->columnCount());
}

QMessageBox::Icon icon_for(long flags) {
    switch (flags & kIconMask) {
        case MB_ICONSTOP:
            return QMessageBox::Critical;
        case MB_ICONQUESTION:
            return QMessageBox::Question;
        case MB_ICONEXCLAMATION:
            return QMessageBox::Warning;
        case MB_ICONINFORMATION:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

QWidget* owner_widget(Window* owner) {
    return owner && owner->native ? owner->native->widget->window() : nullptr;
}

// A box without an owner still stays in front of the program's window that is in use, where a
// click into that window would otherwise hide it behind.
QWidget* kept_in_front_of(Window* owner) {
    QWidget* widget = owner_widget(owner);
    return widget ? widget : QApplication::activeWindow();
}

void place(QMessageBox& box, Window* owner) {
    box.adjustSize();
    QWidget* over_widget = owner_widget(owner);
    QScreen* screen = over_widget && over_widget->screen() ? over_widget->screen()
                                                           : QGuiApplication::primaryScreen();
    QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    QRect over = over_widget ? over_widget->frameGeometry() : area;
    Rect place = message_box_place(box.width(), box.height(),
                                   {over.x(), over.y(), over.width(), over.height()},
                                   {area.x(), area.y(), area.width(), area.height()});
    box.move(place.left, place.top);
}

}  // namespace

std::unique_ptr<QMessageBox> build_message_box(Window* owner, const std::string& text,
                                               const std::string& caption, long flags) {
    ensure_layer();
    use_dialog_font_everywhere();
    if (flags == 0) flags = MB_ICONEXCLAMATION | MB_OK;
    auto box = std::make_unique<QMessageBox>(icon_for(flags), to_qt(caption), to_qt(text),
                                             buttons_for(flags), kept_in_front_of(owner));
    // Escape answers as Win32 does: Cancel where there is one, otherwise the only OK.
    QMessageBox::StandardButtons buttons = buttons_for(flags);
    if (buttons & QMessageBox::Cancel) {
        box->setEscapeButton(QMessageBox::Cancel);
    } else if (buttons == QMessageBox::Ok) {
        box->setEscapeButton(QMessageBox::Ok);
    }
    if ((flags & kDefaultMask) == MB_DEFBUTTON2 && second_button(flags) != QMessageBox::NoButton)
        box->setDefaultButton(second_button(flags));
    leave_room_for_caption(*box, to_qt(caption));
    return box;
}

int width_for_caption(const QString& caption) {
    return caption_text_width(caption) + kCaptionFrameAllowance;
}

int caption_text_width(const QString& caption) {
    // Desktops draw captions in their title font (which the programs' own font does not
    // change), or at least in a bold face of about the dialog font's size.
    QFont bold = QApplication::font();
    bold.setBold(true);
    const QFont title = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    return std::max(QFontMetrics(bold).horizontalAdvance(caption),
                    QFontMetrics(title).horizontalAdvance(caption));
}

int run_message_box(QMessageBox& box, Window* owner, long flags) {
    place(box, owner);
    box.exec();
    QAbstractButton* pressed = box.clickedButton();
    if (pressed == nullptr) return (flags & kButtonMask) == MB_OK ? IDOK : IDCANCEL;
    return message_box_code(box.standardButton(pressed));
}

int message_box_code(QMessageBox::StandardButton button) {
    switch (button) {
        case QMessageBox::Ok:
            return IDOK;
        case QMessageBox::Cancel:
            return IDCANCEL;
        case QMessageBox::Abort:
            return IDABORT;
        case QMessageBox::Retry:
            return IDRETRY;
        case QMessageBox::Ignore:
            return IDIGNORE;
        case QMessageBox::Yes:
            return IDYES;
        case QMessageBox::No:
            return IDNO;
        default:
            return IDCANCEL;
    }
}

int show_message_box(Window* owner, const std::string& text, const std::string& caption,
                     long flags) {
    std::unique_ptr<QMessageBox> box = build_message_box(owner, text, caption, flags);
    return run_message_box(*box, owner, flags);
}

}  // namespace common
