/*
 * Writes the terminal modes' text in the local 8-bit encoding, results to standard output,
 * failures and progress to standard error.
 */
#include "ConsoleText.h"

#include <cstdio>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace pindlo {

namespace {

void Put(const QString& text, FILE* stream) {
    std::fputs(text.toLocal8Bit().constData(), stream);
}

} // namespace

void ConsolePrint(const QStringList& lines) {
    // An empty list still prints one newline.
    Put(lines.join(u'\n') + u'\n', stdout);
}

int ConsoleFailure(const QString& what, const QString& why) {
    Put(u"pindlo: "_s + what + u": "_s + why + u'\n', stderr);
    return 1;
}

int ConsoleUsageMistake(const QString& usage) {
    Put(u"pindlo: usage: pindlo "_s + usage + u'\n', stderr);
    return 2;
}

ConsoleProgress::ConsoleProgress(QString label)
    : pLabel(std::move(label)), pTerminal(::isatty(STDERR_FILENO) == 1) {}

void ConsoleProgress::Show(qsizetype done, qsizetype total) {
    if (!pTerminal)
        return;
    // 3 of 10 shows as "3/10"; with total 0 it is just "3".
    const QString count =
        total > 0 ? QString::number(done) + u'/' + QString::number(total) : QString::number(done);
    Put(u"\r"_s + pLabel + u' ' + count, stderr);
    pShown = true;
}

void ConsoleProgress::Clear() {
    // Returns to the line's start and erases it, only if something was drawn, so later output
    // doesn't follow leftover progress.
    if (pShown)
        Put(u"\r\x1b[K"_s, stderr);
    pShown = false;
}

} // namespace pindlo
