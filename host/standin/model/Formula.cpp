#include "host/standin/model/Formula.h"

#include <QLocale>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace model::formula {
namespace {

bool isLetter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
}
bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}
bool isNameChar(QChar c) {
    return isLetter(c) || isDigit(c) || c == u'.';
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
        if (isDigit(c) || c == u'.')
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
        if (isLetter(c))
            return named(depth);
        fail(QStringLiteral("unexpected \"%1\"").arg(c));
    }

    QString name() {
        const qsizetype start = pos_;
        if (!isLetter(peek()))
            fail(QStringLiteral("a name expected"));
        while (pos_ < text_.size() && isNameChar(text_[pos_]))
            ++pos_;
        return text_.mid(start, pos_ - start).toString();
    }

    Expr number() {
        const qsizetype start = pos_;
        while (isDigit(peek()))
            ++pos_;
        if (peek() == u'.') {
            ++pos_;
            while (isDigit(peek()))
                ++pos_;
        }
        if (pos_ - start == 1 && text_[start] == u'.')
            fail(QStringLiteral("a digit expected"));
        if (peek() == u'e' || peek() == u'E') {
            ++pos_;
            if (peek() == u'+' || peek() == u'-')
                ++pos_;
            if (!isDigit(peek()))
                fail(QStringLiteral("digits of the exponent expected"));
            while (isDigit(peek()))
                ++pos_;
        }
        if (isLetter(peek()) || peek() == u'.')
            fail(QStringLiteral("unexpected \"%1\" after a number").arg(peek()));
        return makeNumber(numberAt(start));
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
int bindingStrength(const Node& node) {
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

QString printAt(const Node& node, int least) {
    QString text;
    switch (node.kind) {
    case Node::Kind::Number:
        text = numberText(node.number);
        break;
    case Node::Kind::Boolean:
        text = node.number != 0 ? QStringLiteral("True") : QStringLiteral("False");
        break;
    case Node::Kind::Reference:
        text = node.shape.isEmpty() ? node.cell : node.shape + u'!' + node.cell;
        break;
    case Node::Kind::Negate:
        text = u'-' + printAt(*node.operands[0], 3);
        break;
    case Node::Kind::Add:
    case Node::Kind::Subtract:
    case Node::Kind::Multiply:
    case Node::Kind::Divide: {
        static const QChar signs[] = {u'+', u'-', u'*', u'/'};
        const int strength = bindingStrength(node);
        const QChar sign = signs[static_cast<int>(node.kind) - static_cast<int>(Node::Kind::Add)];
        text =
            printAt(*node.operands[0], strength) + sign + printAt(*node.operands[1], strength + 1);
        break;
    }
    case Node::Kind::Call: {
        QStringList args;
        for (const Expr& operand : node.operands)
            args << printAt(*operand, 0);
        text = node.function + u'(' + args.join(u',') + u')';
        break;
    }
    }
    if (bindingStrength(node) < least)
        return u'(' + text + u')';
    return text;
}

bool isGeometryName(const QString& cell) {
    return cell.startsWith(QLatin1String("Geometry"), Qt::CaseInsensitive);
}

double finiteResult(double value) {
    if (!std::isfinite(value))
        throw EvaluationError(QStringLiteral("the result is not a finite number"), true);
    return value;
}

} // namespace

Reading read(QStringView text) {
    if (text.size() > maxLength)
        return {nullptr, QStringLiteral("longer than %1 characters").arg(maxLength)};
    try {
        Reader reader(text);
        return {reader.formula(), QString()};
    } catch (const ReadError& error) {
        return {nullptr, error.text};
    }
}

QString print(const Node& node) {
    return printAt(node, 0);
}

QString numberText(double value) {
    QString text = QLocale::c().toString(value, 'g', QLocale::FloatingPointShortest);
    text.replace(u'e', u'E');
    return text;
}

Expr makeNumber(double value) {
    auto node = std::make_shared<Node>();
    node->kind = Node::Kind::Number;
    node->number = value;
    return node;
}

bool mentionsGeometry(const Node& node) {
    if (node.kind == Node::Kind::Reference)
        return isGeometryName(node.cell);
    for (const Expr& operand : node.operands)
        if (mentionsGeometry(*operand))
            return true;
    return false;
}

bool namesShapeGeometry(const Node& node) {
    if (node.kind == Node::Kind::Reference)
        return !node.shape.isEmpty() && isGeometryName(node.cell);
    for (const Expr& operand : node.operands)
        if (namesShapeGeometry(*operand))
            return true;
    return false;
}

Expr replaceReferences(const Expr& expr, const std::function<Expr(const Node&)>& replace) {
    if (expr->kind == Node::Kind::Reference) {
        Expr replaced = replace(*expr);
        return replaced ? replaced : expr;
    }
    bool changed = false;
    std::vector<Expr> operands;
    for (const Expr& operand : expr->operands) {
        operands.push_back(replaceReferences(operand, replace));
        changed = changed || operands.back() != operand;
    }
    if (!changed)
        return expr;
    auto copy = std::make_shared<Node>(*expr);
    copy->operands = std::move(operands);
    return copy;
}

double evaluate(const Node& node, const Resolver& resolve) {
    switch (node.kind) {
    case Node::Kind::Number:
    case Node::Kind::Boolean:
        return node.number;
    case Node::Kind::Reference:
        return resolve(node);
    case Node::Kind::Negate:
        return -evaluate(*node.operands[0], resolve);
    case Node::Kind::Add:
        return finiteResult(evaluate(*node.operands[0], resolve) +
                            evaluate(*node.operands[1], resolve));
    case Node::Kind::Subtract:
        return finiteResult(evaluate(*node.operands[0], resolve) -
                            evaluate(*node.operands[1], resolve));
    case Node::Kind::Multiply:
        return finiteResult(evaluate(*node.operands[0], resolve) *
                            evaluate(*node.operands[1], resolve));
    case Node::Kind::Divide: {
        const double dividend = evaluate(*node.operands[0], resolve);
        const double divisor = evaluate(*node.operands[1], resolve);
        if (divisor == 0)
            throw EvaluationError(QStringLiteral("division by zero"));
        return finiteResult(dividend / divisor);
    }
    case Node::Kind::Call:
        if (node.function == QLatin1String("SQRT")) {
            const double value = evaluate(*node.operands[0], resolve);
            if (value < 0)
                throw EvaluationError(QStringLiteral("the square root of a negative number"));
            return std::sqrt(value);
        }
        return std::atan2(evaluate(*node.operands[0], resolve),
                          evaluate(*node.operands[1], resolve));
    }
    return 0;
}

} // namespace model::formula
