#pragma once

#include <QString>
#include <QStringView>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

// The host's formula language, as a pure reader from text to an expression
// tree, a printer back to text, and an evaluator that asks the caller for the
// values of the cells a formula names.
//
//   formula   := ["="] sum
//   sum       := product { ("+" | "-") product }
//   product   := unary { ("*" | "/") unary }
//   unary     := ("-" | "+") unary | primary
//   primary   := number | "True" | "False" | reference | call | "(" sum ")"
//   number    := digits ["." digits] [("E" | "e") ["+" | "-"] digits]   (inches; "." only)
//   reference := name "!" name       another shape's cell, e.g. Sheet.7!Angle
//              | name                a cell of the formula's own shape, e.g. Geometry1.X1
//   call      := ("SQRT" | "ATAN2") "(" sum { "," sum } ")"
//   name      := letter { letter | digit | "_" | "." }
//
// True and False read as 1 and 0 and, like function names, in any case.
// Angles are radians. The two functions exist for the cells that the host
// computes itself (the length and direction of a line); users may write them too.
namespace model::formula {

struct Node;
using Expr = std::shared_ptr<const Node>;

struct Node {
    enum class Kind { Number, Boolean, Reference, Negate, Add, Subtract, Multiply, Divide, Call };

    Kind kind = Kind::Number;
    double number = 0; // Number; Boolean as 1 or 0
    QString shape;     // Reference: the shape's name, empty for a cell of the own shape
    QString cell;      // Reference: the cell's name
    QString function;  // Call: the function's name in upper case
    std::vector<Expr> operands;
    int height = 1; // 1 + the height of the highest operand
};

// What Read gives: the expression, or why the text cannot be read.
struct Reading {
    Expr expr;     // null when the text is not a formula
    QString error; // empty when read
};

// Longest formula text the host reads, and deepest nesting of parentheses and
// signs and highest expression tree (every operand of a sum or product counts
// one level); they keep a hostile text from exhausting the host's stack, in
// the reader and in everything that walks the tree.
constexpr int maxLength = 4096;
constexpr int maxDepth = 100;

Reading read(QStringView text);

// The text of an expression, reading back as the same expression.
QString print(const Node& node);

// The shortest text that reads back as exactly value, exponent form with "E"
// for very small and very large magnitudes (1.5E-14).
QString numberText(double value);

Expr makeNumber(double value);

// Whether the expression names any geometry cell (Geometry1.X1 and the like).
bool mentionsGeometry(const Node& node);
// Whether it names a geometry cell by its shape's name ("Sheet.3!Geometry1.X1").
bool namesShapeGeometry(const Node& node);

// A copy of expr in which every reference for which replace gives an
// expression is replaced by it; expr itself when nothing changed.
Expr replaceReferences(const Expr& expr, const std::function<Expr(const Node&)>& replace);

// A failure while computing a value (division by zero, a cell that cannot be
// found); the cell then keeps the value it had.
class EvaluationError : public std::runtime_error {
public:
    explicit EvaluationError(const QString& text, bool notFinite = false)
        : std::runtime_error(text.toStdString()), text_(text), notFinite_(notFinite) {}
    const QString& text() const { return text_; }
    // The result was too large to be a number, rather than undefined.
    bool notFinite() const { return notFinite_; }

private:
    QString text_;
    bool notFinite_ = false;
};

// Gives the value of a referenced cell, or throws EvaluationError.
using Resolver = std::function<double(const Node& reference)>;

double evaluate(const Node& node, const Resolver& resolve);

} // namespace model::formula
