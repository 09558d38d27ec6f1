// Edit fields that take only what the office's files can keep. A one-line field gets the
// toolkit's own length limit and a validator, which refuse a key press or a paste whole and
// say so through inputRejected; a multi-line field checks each insertion before it is made.
#include "typed_text.h"

#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QValidator>

#include "common/window/window.h"
#include "encoding.h"

namespace common {

namespace {

constexpr char REFUSED_LETTER[] = "kezRefusedLetter";

QString with_plain_letters(const QString& text) {
    return qt_of(common::with_plain_letters(utf16_of(text)));
}

// Refuses text holding a character Windows-1252 cannot hold (once its letters are plain), and
// marks the field so that the rejection that follows is explained as such rather than as a
// length.
class Windows1252Validator : public QValidator {
public:
    explicit Windows1252Validator(QLineEdit* field) : QValidator(field), field_(field) {}
    State validate(QString& input, int&) const override {
        if (fits_windows_1252(input)) return Acceptable;
        input = with_plain_letters(input);
        if (fits_windows_1252(input)) return Acceptable;
        field_->setProperty(REFUSED_LETTER, true);
        return Invalid;
    }

private:
    QLineEdit* field_;
};

int file_length(const QString& text) {
    return common::file_length(utf16_of(text));
}

// The part of an insertion that fits; why anything was left out goes to the notice.
QString what_fits(const QString& inserted, int room) {
    return qt_of(common::what_fits(utf16_of(inserted), room));
}

QString plain(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QChar(QChar::ParagraphSeparator), QLatin1Char('\n'));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QString typed_text(const QKeyEvent& event) {
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) return QStringLiteral("\n");
    return event.text();
}

// Whether a key press puts text into the field: Ctrl and Meta keys are commands (Ctrl+A selects
// all, whatever letter it carries), except with Alt, which is how AltGr arrives on Windows.
bool inserts_text(const QKeyEvent& event) {
    Qt::KeyboardModifiers held = event.modifiers();
    bool command = (held & (Qt::ControlModifier | Qt::MetaModifier)) && !(held & Qt::AltModifier);
    QString text = typed_text(event);
    if (command || text.isEmpty()) return false;
    return text == QLatin1String("\n") || text.at(0).isPrint() || text.at(0) == QLatin1Char('\t');
}

template <typename Base>
class LimitedText : public Base {
public:
    explicit LimitedText(QWidget* parent) : Base(parent) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (inserts_text(*event)) {
            const QString taken = what_fits(typed_text(*event), room());
            if (taken.isEmpty()) return;
            if (taken != typed_text(*event)) {
                this->textCursor().insertText(taken);  // the plain letter for the typed one
                return;
            }
        }
        Base::keyPressEvent(event);
    }

    void inputMethodEvent(QInputMethodEvent* event) override {
        if (event->commitString().isEmpty()) {
            Base::inputMethodEvent(event);
            return;
        }
        QInputMethodEvent fitted(event->preeditString(), event->attributes());
        fitted.setCommitString(what_fits(plain(event->commitString()), room()),
                               event->replacementStart(), event->replacementLength());
        Base::inputMethodEvent(&fitted);
    }

    void insertFromMimeData(const QMimeData* source) override {
        if (!source->hasText()) return;
        QString taken = what_fits(plain(source->text()), room());
        if (!taken.isEmpty()) this->textCursor().insertText(taken);
    }

private:
    // What may still be inserted in place of the selection.
    int room() const {
        QString shown = this->toPlainText();
        QString selected = plain(this->textCursor().selectedText());
        return field_limit() - file_length(shown) + file_length(selected);
    }
};

}  // namespace

void limit_typing(QLineEdit* field) {
    if (field == nullptr) return;
    field->setMaxLength(field_limit());
    field->setValidator(new Windows1252Validator(field));
    QObject::connect(field, &QLineEdit::inputRejected, field, [field] {
        bool letter = field->property(REFUSED_LETTER).toBool();
        field->setProperty(REFUSED_LETTER, false);
        tell_refused_input(letter ? UNKNOWN_LETTER_NOTICE : TOO_LONG_NOTICE);
    });
}

void limit_typing(QComboBox* drop_down) {
    if (drop_down != nullptr) limit_typing(drop_down->lineEdit());
}

QPlainTextEdit* make_limited_plain_edit(QWidget* parent) {
    return new LimitedText<QPlainTextEdit>(parent);
}

QTextEdit* make_limited_rich_edit(QWidget* parent) {
    return new LimitedText<QTextEdit>(parent);
}

}  // namespace common
