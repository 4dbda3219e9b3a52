// SPDX-License-Identifier: GPL-3.0-or-later
#include "firstpaint.h"

#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

// Milliseconds since the benchmark started this process, from the moment it
// passes in CIFRATOR_BENCH_SPAWN_NS (on the same steady clock); -1 without it.
double msSinceSpawn()
{
    const QByteArray spawn = qgetenv("CIFRATOR_BENCH_SPAWN_NS");
    if (spawn.isNull())
        return -1;
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return (double(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()) - std::atof(spawn.constData())) / 1e6;
}

// Taken when the libraries are loaded and before main() runs.
const double loadedMs = msSinceSpawn();
double builtMs = -1;
double paintMs = -1;

long smapsField(const QByteArray &rollup, const char *name)
{
    for (const QByteArray &line : rollup.split('\n')) {
        if (line.startsWith(name))
            return line.mid(qsizetype(qstrlen(name))).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

class FirstPaint : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            paintMs = msSinceSpawn();
            // The frame is complete once the painting of this round returns.
            QTimer::singleShot(0, this, [] { finish(); });
        }
        return false;
    }

private:
    static void finish()
    {
        if (qEnvironmentVariableIsSet("CIFRATOR_BENCH_MEMORY")) {
            QFile file(QStringLiteral("/proc/self/smaps_rollup"));
            const QByteArray rollup = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
            std::printf("rss %ld pss %ld\n", smapsField(rollup, "Rss:"), smapsField(rollup, "Pss:"));
        } else {
            // The phases: libraries loaded, window made, first paint begun,
            // frame complete.
            std::printf("painted loaded=%.3f built=%.3f paint=%.3f done=%.3f\n", loadedMs, builtMs, paintMs,
                        msSinceSpawn());
        }
        std::fflush(stdout);
        std::_Exit(0);
    }

    bool seen_ = false;
};

} // namespace

void reportFirstPaint(QWidget *window)
{
    builtMs = msSinceSpawn();
    window->installEventFilter(new FirstPaint(window));
}

#include "firstpaint.moc"
