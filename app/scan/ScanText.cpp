/*
 * Joins words into a scan's running text, with spaces within a line and breaks between lines and
 * pages, and records where each word lies.
 */
#include "app/scan/ScanText.h"

namespace scan {

void appendWords(ScanText& scan, QVector<ScanWord> words) {
    for (qsizetype i = 0; i < words.size(); ++i) {
        ScanWord& word = words[i];
        if (i > 0) {
            const ScanWord& before = words[i - 1];
            scan.text += before.page == word.page && before.line == word.line ? QLatin1Char(' ')
                                                                              : QLatin1Char('\n');
        } else if (!scan.text.isEmpty() && !scan.text.endsWith(QLatin1Char('\n'))) {
            scan.text += QLatin1Char('\n');
        }
        // Set before the word is added, while the text's size is still the word's start.
        word.span = {scan.text.size(), word.text.size()};
        scan.text += word.text;
        scan.words.append(word);
    }
    if (!words.isEmpty())
        scan.text += QLatin1Char('\n');
}

} // namespace scan
