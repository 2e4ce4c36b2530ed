#pragma once

#include "reading/DeedNumbers.h"
#include "reading/Words.h"
#include "texts/Texts.h"

#include <QLocale>
#include <QString>
#include <QVector>
#include <utility>

// The one tokenizer of call text: words, numbers with their exact text, the
// marks of an angle, dashes and other signs, each with where it is written.
namespace reading {

struct Token {
    enum class Type { Word, Number, BadNumber, Mark, Dash, Punct, Group };
    Type type = Type::Punct;
    QString text; // a word in lower case, a number's digits with a point
    QString raw;  // as written
    Unit mark = Unit::None;
    texts::Msg refusal = texts::Msg::NotANumber; // BadNumber, Group: why it is not taken
    int from = 0;                                // where it is written in the line
    int to = 0;
    int groupEnd = 0; // Group: the index of its closing parenthesis

    bool is(Type t) const { return type == t; }
};
using Tokens = QVector<Token>;

bool isInteger(const QString& digits);

// Where a list's number before a clause ends ("1.", "2)", "(3)", "L1",
// "Course 2:"); 0 where there is none.
int listMarkerEnd(const Tokens& tokens);

// The tokens of a line as written: each number as one, each word as one.
Tokens lex(const QString& line, NumberForm form = NumberForm::Point,
           const QLocale& locale = QLocale::c());
// The first count of them, as lex gives them, the rest of the line not read.
Tokens lexFirst(const QString& line, int count, NumberForm form = NumberForm::Point,
                const QLocale& locale = QLocale::c());

// Whether the words of list follow one another from at; where is after them.
bool wordsAt(const Tokens& tokens, int at, std::initializer_list<WordList> lists,
             int* after = nullptr);

// Where each record call left out is written: from and to in the line.
using Records = QVector<std::pair<int, int>>;

// The tokens of a line: numbers in words and fractions made numbers, and
// parentheses that say nothing the call needs (record calls, marks, a number
// again in figures) dropped, each record call's place kept in records.
Tokens tokenize(const QString& line, NumberForm form, const QLocale& locale, Records* records);
// The same with every parenthesis kept as a sign, as a curve's data are read.
Tokens tokenizeNumbers(const QString& line, NumberForm form, const QLocale& locale);

} // namespace reading
