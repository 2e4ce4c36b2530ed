#include "table/EditBar.h"

#include <QValidator>
#include <limits>

namespace table {

// Refuses an edit by the user that makes the text longer than the limit and
// longer than it was; deleting is always allowed, and so is the program's text.
class EditBar::TypingLimit : public QValidator {
public:
    explicit TypingLimit(QLineEdit* edit) : QValidator(edit) {
        QObject::connect(edit, &QLineEdit::textChanged, this,
                         [this](const QString& text) { length_ = text.size(); });
    }

    State validate(QString& input, int&) const override {
        if (programText || input.size() <= limit || input.size() <= length_)
            return Acceptable;
        return Invalid;
    }

    int limit = EditBar::unlimited;
    bool programText = false;

private:
    qsizetype length_ = 0;
};

EditBar::EditBar(QWidget* parent) : QLineEdit(parent), limit_(new TypingLimit(this)) {
    // The line edit itself never cuts; the typing limit does the limiting.
    setMaxLength(std::numeric_limits<int>::max());
    setValidator(limit_);
}

void EditBar::setTypingLimit(int length) {
    limit_->limit = length;
}

int EditBar::typingLimit() const {
    return limit_->limit;
}

int EditBar::typingLimitOf(traverse::Column column) {
    return traverse::isDirection(column) ? 1 : unlimited;
}

void EditBar::setProgramText(const QString& text) {
    limit_->programText = true;
    setText(text);
    limit_->programText = false;
}

} // namespace table
