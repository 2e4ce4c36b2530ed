#include "table/EditBar.h"

#include "table/CellRules.h"

#include <QLineEdit>
#include <QValidator>
#include <limits>

namespace editbar {
namespace {

// Refuses an edit by the user that makes the text longer than the limit and
// longer than it was; deleting is always allowed, and so is the program's text.
class TypingLimit : public QValidator {
public:
    explicit TypingLimit(QLineEdit* edit) : QValidator(edit) {
        QObject::connect(edit, &QLineEdit::textChanged, this,
                         [this](const QString& text) { length_ = text.size(); });
    }

    State validate(QString& input, int&) const override {
        if (programText_ || input.size() <= limit_ || input.size() <= length_)
            return Acceptable;
        return Invalid;
    }

    int limit_ = Unlimited;
    bool programText_ = false;

private:
    qsizetype length_ = 0;
};

TypingLimit* limitOf(const QLineEdit* edit) {
    return dynamic_cast<TypingLimit*>(const_cast<QValidator*>(edit->validator()));
}

} // namespace

void Prepare(QLineEdit* edit) {
    // The line edit itself never cuts; the typing limit does the limiting.
    edit->setMaxLength(std::numeric_limits<int>::max());
    if (!limitOf(edit))
        edit->setValidator(new TypingLimit(edit));
}

void SetMaxLength(QLineEdit* edit, int length) {
    if (TypingLimit* limit = limitOf(edit))
        limit->limit_ = length;
}

int MaxLength(const QLineEdit* edit) {
    const TypingLimit* limit = limitOf(edit);
    return limit ? limit->limit_ : edit->maxLength();
}

void SetText(QLineEdit* edit, const QString& text) {
    TypingLimit* limit = limitOf(edit);
    if (limit)
        limit->programText_ = true;
    edit->setText(text);
    if (limit)
        limit->programText_ = false;
}

void SelectAll(QLineEdit* edit) {
    edit->setSelection(0, static_cast<int>(edit->text().size()));
}

int MaxLengthOf(int column) {
    return column == cellrules::ColNS || column == cellrules::ColWE ? 1 : Unlimited;
}

} // namespace editbar
