#pragma once
// What the terminal modes print: results on standard output, failures on standard error as
// "pindlo: what: why", and a progress line on standard error while a long run works (only
// when that is a terminal, so that logs and pipes stay clean).

#include <QString>
#include <QStringList>

namespace pindlo {

void ConsolePrint(const QStringList& lines);
// Tells the failure and gives the exit status 1.
int ConsoleFailure(const QString& what, const QString& why);
// Tells that a mode's arguments are not `usage` and gives the exit status 2.
int ConsoleUsageMistake(const QString& usage);

class ConsoleProgress {
public:
    explicit ConsoleProgress(QString label);
    // `total` 0: not known yet.
    void Show(qsizetype done, qsizetype total);
    void Clear();

private:
    QString pLabel;
    bool pShown = false;
    bool pTerminal = false;
};

} // namespace pindlo
