#include "host/standin/model/Formula.h"

#include <QLocale>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace model::formula {
namespace {

bool IsLetter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
}
bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}
bool IsNameChar(QChar c) {
    return IsLetter(c) || IsDigit(c) || c == u'.';
}

// Raised inside the reader; turned into Reading::error at the top.
struct ReadError {
    QString text;
};

class Reader {
public:
    explicit Reader(QStringView text) : text_(text) {}

    Expr formula() {
        skipSpace();
        if (peek() == u'=') {
            ++pos_;
        }
        Expr expr = sum(0);
        skipSpace();
        if (pos_ < text_.size())
            fail(QStringLiteral("unexpected \"%1\"").arg(text_.mid(pos_, 10).toString()));
        return expr;
    }

private:
    QChar peek() const { return pos_ < text_.size() ? text_[pos_] : QChar(); }

    void skipSpace() {
        while (pos_ < text_.size() && (text_[pos_] == u' ' || text_[pos_] == u'\t'))
            ++pos_;
    }

    [[noreturn]] void fail(const QString& what) const {
        throw ReadError{QStringLiteral("%1 at position %2").arg(what).arg(pos_ + 1)};
    }

    void enter(int depth) const {
        if (depth > maxDepth)
            fail(QStringLiteral("nested too deeply"));
    }

    // A node over its operands, refused when the tree would grow too high:
    // "1+1+1+..." nests one level per operand although it has no parentheses.
    Expr over(std::shared_ptr<Node> node) const {
        for (const Expr& operand : node->operands)
            node->height = std::max(node->height, operand->height + 1);
        if (node->height > maxDepth)
            fail(QStringLiteral("nested too deeply"));
        return node;
    }

    Expr binary(Node::Kind kind, Expr left, Expr right) const {
        auto node = std::make_shared<Node>();
        node->kind = kind;
        node->operands = {std::move(left), std::move(right)};
        return over(std::move(node));
    }

    Expr sum(int depth) {
        enter(depth);
        Expr left = product(depth);
        for (;;) {
            skipSpace();
            const QChar c = peek();
            if (c != u'+' && c != u'-')
                return left;
            ++pos_;
            Expr right = product(depth);
            left = binary(c == u'+' ? Node::Kind::Add : Node::Kind::Subtract, std::move(left),
                          std::move(right));
        }
    }

    Expr product(int depth) {
        Expr left = unary(depth);
        for (;;) {
            skipSpace();
            const QChar c = peek();
            if (c != u'*' && c != u'/')
                return left;
            ++pos_;
            Expr right = unary(depth);
            left = binary(c == u'*' ? Node::Kind::Multiply : Node::Kind::Divide, std::move(left),
                          std::move(right));
        }
    }

    Expr unary(int depth) {
        enter(depth);
        skipSpace();
        const QChar c = peek();
        if (c == u'+') {
            ++pos_;
            return unary(depth + 1);
        }
        if (c == u'-') {
            ++pos_;
            auto node = std::make_shared<Node>();
            node->kind = Node::Kind::Negate;
            node->operands = {unary(depth + 1)};
            return over(std::move(node));
        }
        return primary(depth);
    }

    Expr primary(int depth) {
        skipSpace();
        const QChar c = peek();
        if (c.isNull())
            fail(QStringLiteral("a number, a name or \"(\" expected"));
        if (IsDigit(c) || c == u'.')
            return number();
        if (c == u'(') {
            ++pos_;
            Expr inner = sum(depth + 1);
            skipSpace();
            if (peek() != u')')
                fail(QStringLiteral("\")\" expected"));
            ++pos_;
            return inner;
        }
        if (IsLetter(c))
            return named(depth);
        fail(QStringLiteral("unexpected \"%1\"").arg(c));
    }

    QString name() {
        const qsizetype start = pos_;
        if (!IsLetter(peek()))
            fail(QStringLiteral("a name expected"));
        while (pos_ < text_.size() && IsNameChar(text_[pos_]))
            ++pos_;
        return text_.mid(start, pos_ - start).toString();
    }

    Expr number() {
        const qsizetype start = pos_;
        while (IsDigit(peek()))
            ++pos_;
        if (peek() == u'.') {
            ++pos_;
            while (IsDigit(peek()))
                ++pos_;
        }
        if (pos_ - start == 1 && text_[start] == u'.')
            fail(QStringLiteral("a digit expected"));
        if (peek() == u'e' || peek() == u'E') {
            ++pos_;
            if (peek() == u'+' || peek() == u'-')
                ++pos_;
            if (!IsDigit(peek()))
                fail(QStringLiteral("digits of the exponent expected"));
            while (IsDigit(peek()))
                ++pos_;
        }
        if (IsLetter(peek()) || peek() == u'.')
            fail(QStringLiteral("unexpected \"%1\" after a number").arg(peek()));
        return MakeNumber(numberAt(start));
    }

    // The number the digits from start up to here give. They are ASCII: read
    // by the C++ library, which rounds as the C locale does, at a small part
    // of the cost; a text whose value is not a normal number (out of range,
    // or below the smallest normal one) is the C locale's to read.
    double numberAt(qsizetype start) {
        const QStringView digits = text_.mid(start, pos_ - start);
        std::array<char, 64> ascii;
        if (static_cast<std::size_t>(digits.size()) <= ascii.size()) {
            for (qsizetype i = 0; i < digits.size(); ++i)
                ascii[static_cast<std::size_t>(i)] = static_cast<char>(digits[i].unicode());
            const char* end = ascii.data() + digits.size();
            double value = 0;
            const std::from_chars_result read =
                std::from_chars(ascii.data(), end, value, std::chars_format::general);
            if (read.ec == std::errc() && read.ptr == end && (std::isnormal(value) || value == 0))
                return value;
        }
        bool ok = false;
        const double value = QLocale::c().toDouble(digits, &ok);
        if (!ok || !std::isfinite(value))
            fail(QStringLiteral("number out of range"));
        return value;
    }

    Expr named(int depth) {
        const QString first = name();
        skipSpace();
        auto node = std::make_shared<Node>();
        if (peek() == u'!') {
            ++pos_;
            skipSpace();
            node->kind = Node::Kind::Reference;
            node->shape = first;
            node->cell = name();
            return node;
        }
        if (peek() == u'(') {
            ++pos_;
            node->kind = Node::Kind::Call;
            node->function = first.toUpper();
            int arity = 0;
            if (node->function == QLatin1String("SQRT"))
                arity = 1;
            else if (node->function == QLatin1String("ATAN2"))
                arity = 2;
            else
                fail(QStringLiteral("unknown function \"%1\"").arg(first));
            for (int i = 0; i < arity; ++i) {
                if (i > 0) {
                    skipSpace();
                    if (peek() != u',')
                        fail(QStringLiteral("\",\" expected"));
                    ++pos_;
                }
                node->operands.push_back(sum(depth + 1));
            }
            skipSpace();
            if (peek() != u')')
                fail(QStringLiteral("\")\" expected"));
            ++pos_;
            return over(std::move(node));
        }
        if (first.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 ||
            first.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
            node->kind = Node::Kind::Boolean;
            node->number = first.size() == 4 ? 1 : 0;
            return node;
        }
        node->kind = Node::Kind::Reference;
        node->cell = first;
        return node;
    }

    QStringView text_;
    qsizetype pos_ = 0;
};

// Binding strength, for printing only as many parentheses as needed.
int Strength(const Node& node) {
    switch (node.kind) {
    case Node::Kind::Add:
    case Node::Kind::Subtract:
        return 1;
    case Node::Kind::Multiply:
    case Node::Kind::Divide:
        return 2;
    case Node::Kind::Negate:
        return 3;
    case Node::Kind::Number:
        return node.number < 0 || std::signbit(node.number) ? 3 : 4;
    default:
        return 4;
    }
}

QString PrintAt(const Node& node, int least) {
    QString text;
    switch (node.kind) {
    case Node::Kind::Number:
        text = NumberText(node.number);
        break;
    case Node::Kind::Boolean:
        text = node.number != 0 ? QStringLiteral("True") : QStringLiteral("False");
        break;
    case Node::Kind::Reference:
        text = node.shape.isEmpty() ? node.cell : node.shape + u'!' + node.cell;
        break;
    case Node::Kind::Negate:
        text = u'-' + PrintAt(*node.operands[0], 3);
        break;
    case Node::Kind::Add:
    case Node::Kind::Subtract:
    case Node::Kind::Multiply:
    case Node::Kind::Divide: {
        static const QChar signs[] = {u'+', u'-', u'*', u'/'};
        const int strength = Strength(node);
        const QChar sign = signs[static_cast<int>(node.kind) - static_cast<int>(Node::Kind::Add)];
        text =
            PrintAt(*node.operands[0], strength) + sign + PrintAt(*node.operands[1], strength + 1);
        break;
    }
    case Node::Kind::Call: {
        QStringList args;
        for (const Expr& operand : node.operands)
            args << PrintAt(*operand, 0);
        text = node.function + u'(' + args.join(u',') + u')';
        break;
    }
    }
    if (Strength(node) < least)
        return u'(' + text + u')';
    return text;
}

bool IsGeometryName(const QString& cell) {
    return cell.startsWith(QLatin1String("Geometry"), Qt::CaseInsensitive);
}

double Finite(double value) {
    if (!std::isfinite(value))
        throw EvaluationError(QStringLiteral("the result is not a finite number"), true);
    return value;
}

} // namespace

Reading Read(QStringView text) {
    if (text.size() > maxLength)
        return {nullptr, QStringLiteral("longer than %1 characters").arg(maxLength)};
    try {
        Reader reader(text);
        return {reader.formula(), QString()};
    } catch (const ReadError& error) {
        return {nullptr, error.text};
    }
}

QString Print(const Node& node) {
    return PrintAt(node, 0);
}

QString NumberText(double value) {
    QString text = QLocale::c().toString(value, 'g', QLocale::FloatingPointShortest);
    text.replace(u'e', u'E');
    return text;
}

Expr MakeNumber(double value) {
    auto node = std::make_shared<Node>();
    node->kind = Node::Kind::Number;
    node->number = value;
    return node;
}

bool MentionsGeometry(const Node& node) {
    if (node.kind == Node::Kind::Reference)
        return IsGeometryName(node.cell);
    for (const Expr& operand : node.operands)
        if (MentionsGeometry(*operand))
            return true;
    return false;
}

bool NamesShapeGeometry(const Node& node) {
    if (node.kind == Node::Kind::Reference)
        return !node.shape.isEmpty() && IsGeometryName(node.cell);
    for (const Expr& operand : node.operands)
        if (NamesShapeGeometry(*operand))
            return true;
    return false;
}

Expr ReplaceReferences(const Expr& expr, const std::function<Expr(const Node&)>& replace) {
    if (expr->kind == Node::Kind::Reference) {
        Expr replaced = replace(*expr);
        return replaced ? replaced : expr;
    }
    bool changed = false;
    std::vector<Expr> operands;
    for (const Expr& operand : expr->operands) {
        operands.push_back(ReplaceReferences(operand, replace));
        changed = changed || operands.back() != operand;
    }
    if (!changed)
        return expr;
    auto copy = std::make_shared<Node>(*expr);
    copy->operands = std::move(operands);
    return copy;
}

double Evaluate(const Node& node, const Resolver& resolve) {
    switch (node.kind) {
    case Node::Kind::Number:
    case Node::Kind::Boolean:
        return node.number;
    case Node::Kind::Reference:
        return resolve(node);
    case Node::Kind::Negate:
        return -Evaluate(*node.operands[0], resolve);
    case Node::Kind::Add:
        return Finite(Evaluate(*node.operands[0], resolve) + Evaluate(*node.operands[1], resolve));
    case Node::Kind::Subtract:
        return Finite(Evaluate(*node.operands[0], resolve) - Evaluate(*node.operands[1], resolve));
    case Node::Kind::Multiply:
        return Finite(Evaluate(*node.operands[0], resolve) * Evaluate(*node.operands[1], resolve));
    case Node::Kind::Divide: {
        const double dividend = Evaluate(*node.operands[0], resolve);
        const double divisor = Evaluate(*node.operands[1], resolve);
        if (divisor == 0)
            throw EvaluationError(QStringLiteral("division by zero"));
        return Finite(dividend / divisor);
    }
    case Node::Kind::Call:
        if (node.function == QLatin1String("SQRT")) {
            const double value = Evaluate(*node.operands[0], resolve);
            if (value < 0)
                throw EvaluationError(QStringLiteral("the square root of a negative number"));
            return std::sqrt(value);
        }
        return std::atan2(Evaluate(*node.operands[0], resolve),
                          Evaluate(*node.operands[1], resolve));
    }
    return 0;
}

} // namespace model::formula
