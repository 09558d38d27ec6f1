// Open and save requesters, with the "Desc|pattern|" filters of the programs.
#include <QApplication>
#include <QFileDialog>

#include "common/window/dialogs.h"
#include "dialogs_internal.h"
#include "encoding.h"
#include "fonts.h"
#include "native_window.h"

namespace common {
namespace {

// "Dat Files (*.dat)" -> "Dat Files": Qt shows the patterns itself.
QString description_of(const std::string& text) {
    QString description = to_qt(text).trimmed();
    if (description.endsWith(QLatin1Char(')'))) {
        qsizetype open = description.lastIndexOf(QLatin1Char('('));
        if (open >= 0) description = description.left(open).trimmed();
    }
    return description;
}

// Win32 open requesters insist on an existing file only when asked to; without the flag a person
// may name a file that is still to be made, and the program decides what to do with it.
constexpr long OFN_FILEMUSTEXIST = 0x1000;

}  // namespace

QString translate_filter(const std::string& filter) {
    QStringList filters;
    for (const FilterPiece& piece : filter_pieces(filter)) {
        QString patterns = to_qt(piece.patterns);
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        filters << description_of(piece.description) + QStringLiteral(" (") +
                       patterns.simplified() + QLatin1Char(')');
    }
    return filters.join(QStringLiteral(";;"));
}

std::u16string ask_for_file(const std::string& title, Window* owner, int open,
                            const std::string& filter, const std::string& default_extension,
                            long flags, const std::string& initial_folder,
                            const RefuseName& refuse) {
    ensure_layer();
    use_dialog_font_everywhere();
    // Without an owner it stays in front of the program's window in use.
    QWidget* parent =
        owner && owner->native ? owner->native->widget->window() : QApplication::activeWindow();
    QString folder = to_qt(initial_folder);
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QFileDialog requester(parent, to_qt(title), folder, translate_filter(filter));
    requester.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    requester.setFileMode(open && (flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile
                                                              : QFileDialog::AnyFile);
    requester.setOption(QFileDialog::ReadOnly, false);
    requester.setDefaultSuffix(to_qt(default_extension));
    for (;;) {
        if (requester.exec() != QDialog::Accepted) return {};
        QStringList chosen = requester.selectedFiles();
        if (chosen.isEmpty()) return {};
        if (!refuse(utf16_of(chosen.first()))) return std::u16string(utf16_of(chosen.first()));
    }
}

}  // namespace common
