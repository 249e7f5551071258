#pragma once
// How long the event loop of the calling thread is held: the largest gap between the ticks of a
// 1 ms timer while work goes on elsewhere.

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <functional>

namespace pindlo::bench {

struct Gap {
    double largestMs = -1; // -1: the limit came before `done`
    double atSeconds = 0;  // when the largest gap ended
    int progress = 0;      // what `progress` said just before it
};

// The largest gap between the ticks of a 1 ms timer until `done` holds (checked at each tick) or
// `limitMs` passed.
inline Gap LargestGapUntil(const std::function<bool()>& done, const std::function<int()>& progress,
                           qint64 limitMs) {
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    int lastProgress = 0;
    Gap largest{0, 0, 0};
    bool finished = false;
    QEventLoop loop;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        const qint64 now = clock.nsecsElapsed();
        if (double(now - last) / 1e6 > largest.largestMs)
            largest = {double(now - last) / 1e6, double(now) / 1e9, lastProgress};
        last = now;
        lastProgress = progress();
        finished = done();
        if (finished || now / 1'000'000 > limitMs)
            loop.quit();
    });
    tick.start();
    loop.exec();
    if (!finished)
        largest.largestMs = -1;
    return largest;
}

} // namespace pindlo::bench
