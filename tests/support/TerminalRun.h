#pragma once
// The real pindlo binary as a terminal mode is meant to run: with no display of any kind, in
// English, without a proxy (so every request stays on 127.0.0.1), waited for until it ends.

#include <QString>
#include <QStringList>

namespace pindlo::test {

struct TerminalRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs `program` with `arguments` in `folder` ("" = the test's own) and waits for its end.
TerminalRun RunWithoutDisplay(const QString& program, const QStringList& arguments,
                              const QString& folder = {});

} // namespace pindlo::test
